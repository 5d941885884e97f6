// Which framework object a handle belongs to: the permanent objects that
// handles are attached to, and the temporary objects FromHandle makes for the
// others, which let go of their handles without releasing them at
// DeleteTempMap. One map serves each wrapper: windows, menus, GDI objects and
// device contexts. Only the user-interface thread reaches these maps.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace afx_detail
{

// How a map keeps its temporary objects. Windows and menus have one per
// handle, of the wrapper class itself, found by the handle it was made for.
template <class Handle, class Object, Handle Object::*> class OneTemporaryPerHandle
{
public:
    template <class T> T* Find(Handle h) const
    {
        static_assert(std::is_same_v<T, Object>,
                      "a window's or menu's temporary is of its map's class");
        const auto it = m_objects.find(h);
        return it != m_objects.end() ? it->second.get() : nullptr;
    }

    template <class T> T* Add(Handle h, std::unique_ptr<T> made)
    {
        T* object = made.get();
        m_objects.emplace(h, std::move(made));
        return object;
    }

    std::vector<std::unique_ptr<Object>> TakeAll()
    {
        std::vector<std::unique_ptr<Object>> all;
        for (auto& entry : m_objects)
            all.push_back(std::move(entry.second));
        m_objects.clear();
        return all;
    }

private:
    std::unordered_map<Handle, std::unique_ptr<Object>> m_objects;
};

// GDI wrappers may have temporaries of several classes for one handle (a
// CGdiObject and a CBitmap for a bitmap), each found by the handle it holds
// now, so one whose handle was detached since no longer answers for it.
template <class Handle, class Object, Handle Object::*Member> class TemporariesByHeldHandle
{
public:
    template <class T> T* Find(Handle h) const
    {
        for (const auto& temporary : m_objects)
            if ((*temporary).*Member == h)
                if (T* object = dynamic_cast<T*>(temporary.get()))
                    return object;
        return nullptr;
    }

    template <class T> T* Add(Handle, std::unique_ptr<T> made)
    {
        T* object = made.get();
        m_objects.push_back(std::move(made));
        return object;
    }

    std::vector<std::unique_ptr<Object>> TakeAll() { return std::exchange(m_objects, {}); }

private:
    std::vector<std::unique_ptr<Object>> m_objects;
};

// Object is the wrapper class, Handle its handle type, kept in Object::*Member;
// Temporaries is one of the two ways above of keeping temporary objects.
template <class Handle, class Object, Handle Object::*Member,
          template <class H, class O, H O::*> class Temporaries>
class HandleMap
{
public:
    // Never destroyed: static wrappers may still detach while the program exits.
    static HandleMap& Instance()
    {
        static HandleMap* map = new HandleMap;
        return *map;
    }

    Object* Permanent(Handle h) const
    {
        const auto it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : nullptr;
    }

    // Gives `object`, which holds no handle, the handle h for good; false when
    // another object has h.
    bool Attach(Object& object, Handle h)
    {
        const auto [it, added] = m_permanent.emplace(h, &object);
        if (!added && it->second != &object)
            return false;
        object.*Member = h;
        return true;
    }

    // Takes the object's handle from it, without releasing the handle.
    Handle Detach(Object& object)
    {
        const Handle h = std::exchange(object.*Member, nullptr);
        const auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == &object)
            m_permanent.erase(it);
        return h;
    }

    // The permanent object if it is a T, else the temporary T, made with
    // makeTemporary() on first use.
    template <class T, class Make> T* FromHandle(Handle h, Make makeTemporary)
    {
        if (h == nullptr)
            return nullptr;
        if (T* permanent = dynamic_cast<T*>(Permanent(h)))
            return permanent;
        if (T* temporary = m_temporaries.template Find<T>(h))
            return temporary;
        std::unique_ptr<T> made = makeTemporary();
        (*made).*Member = h;
        return m_temporaries.Add(h, std::move(made));
    }

    template <class T = Object> T* FromHandle(Handle h)
    {
        return FromHandle<T>(h, [] { return std::make_unique<T>(); });
    }

    // The temporary objects let go of their handles, and of any they were
    // attached to since, then go.
    void DeleteTemporary()
    {
        const std::vector<std::unique_ptr<Object>> going = m_temporaries.TakeAll();
        for (const auto& temporary : going)
            Detach(*temporary);
    }

private:
    HandleMap() = default;

    std::unordered_map<Handle, Object*> m_permanent;
    Temporaries<Handle, Object, Member> m_temporaries;
};

// Gives `owner` a handle just made for it, or releases the handle with
// `release` when the owner cannot attach it. False when none was made.
template <class Owner, class Handle, class Release>
bool AttachNew(Owner& owner, Handle made, Release release)
{
    if (made == nullptr)
        return false;
    if (owner.Attach(made))
        return true;
    release(made);
    return false;
}

} // namespace afx_detail
