// Which framework object a window or menu handle belongs to: the permanent
// objects that handles are attached to, and the temporary objects FromHandle
// makes for the others, freed by DeleteTempMap. Only the user-interface
// thread reaches these maps. (The GDI wrappers keep theirs in gdi_handle_map.h.)
#pragma once

#include <memory>
#include <unordered_map>

namespace afx_detail
{

// Object is the wrapper class, Handle its handle type, kept in Object::*Member.
template <class Handle, class Object, Handle Object::*Member> class HandleMap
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

    // False when another object has the handle.
    bool Attach(Handle h, Object* object)
    {
        const auto [it, added] = m_permanent.emplace(h, object);
        return added || it->second == object;
    }

    void Detach(Handle h, const Object* object)
    {
        const auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }

    // The permanent object, else the temporary one, made on first use.
    Object* FromHandle(Handle h)
    {
        if (h == nullptr)
            return nullptr;
        if (Object* permanent = Permanent(h))
            return permanent;
        std::unique_ptr<Object>& temporary = m_temporary[h];
        if (!temporary)
        {
            temporary = std::make_unique<Object>();
            (*temporary).*Member = h;
        }
        return temporary.get();
    }

    // The temporary objects let go of their handles without releasing them.
    void DeleteTemporary()
    {
        std::unordered_map<Handle, std::unique_ptr<Object>> going;
        going.swap(m_temporary);
        for (auto& entry : going)
            (*entry.second).*Member = nullptr;
    }

private:
    HandleMap() = default;

    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

} // namespace afx_detail
