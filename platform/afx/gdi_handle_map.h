// Which wrapper a GDI handle belongs to: the permanent objects that handles are attached to,
// and the temporary objects that FromHandle makes for the rest, freed by DeleteTempMap.
// The user-interface thread is the only one that reaches these maps.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace afx_detail
{

// Object is the wrapper's base class and Handle its handle type, stored in Object::*Member.
template <class Handle, class Object, Handle Object::*Member> class GdiHandleMap
{
public:
    // Never destroyed: wrappers that are static objects may still detach at exit.
    static GdiHandleMap& Instance()
    {
        static GdiHandleMap* map = new GdiHandleMap;
        return *map;
    }

    bool IsAttached(Handle h) const { return m_permanent.count(h) != 0; }
    void SetPermanent(Handle h, Object* object) { m_permanent[h] = object; }
    void RemovePermanent(Handle h, const Object* object)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }

    // The permanent object for h if it is a T, else the temporary T for h, made with
    // makeTemporary() when there is none yet. Temporary objects whose handle was detached
    // since no longer answer for it.
    template <class T, class Make> T* FromHandle(Handle h, Make makeTemporary)
    {
        if (h == nullptr)
            return nullptr;
        if (auto it = m_permanent.find(h); it != m_permanent.end())
            if (T* object = dynamic_cast<T*>(it->second))
                return object;
        for (const auto& temporary : m_temporary)
            if ((*temporary).*Member == h)
                if (T* object = dynamic_cast<T*>(temporary.get()))
                    return object;
        std::unique_ptr<T> made = makeTemporary();
        T* object = made.get();
        (*object).*Member = h;
        m_temporary.push_back(std::move(made));
        return object;
    }

    // The temporary objects let go of their handles without releasing them, then go.
    void DeleteTemporary()
    {
        std::vector<std::unique_ptr<Object>> going;
        going.swap(m_temporary);
        for (const auto& temporary : going)
        {
            RemovePermanent((*temporary).*Member, temporary.get()); // attached since
            (*temporary).*Member = nullptr;
        }
    }

private:
    GdiHandleMap() = default;

    std::unordered_map<Handle, Object*> m_permanent;
    std::vector<std::unique_ptr<Object>> m_temporary;
};

} // namespace afx_detail
