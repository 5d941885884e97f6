// A host the start-up code starts and stops: made, opened and made the active
// host on start, asked whether it failed, and gone on stop, leaving the
// built-in host active. The desktop host of each build (desktop_host.h) is
// kept in one.
#pragma once

#include "host.h"

#include <memory>
#include <utility>

namespace orva::host
{

// HostType is a Host that opens its screen (bool Open(), which says why in
// one line when it cannot) and can say it failed later (bool Failed() const).
template <class HostType> class StartedHost
{
public:
    // A host started before is stopped first. False when the new one could
    // not open its screen: it is gone again, and the built-in host active.
    template <class... Args> bool Start(Args&&... args)
    {
        Stop();
        m_host = std::make_unique<HostType>(std::forward<Args>(args)...);
        if (!m_host->Open())
        {
            m_host.reset();
            return false;
        }
        SetActiveHost(m_host.get());
        return true;
    }

    bool Failed() const { return m_host != nullptr && m_host->Failed(); }

    void Stop()
    {
        if (m_host != nullptr && &ActiveHost() == m_host.get())
            SetActiveHost(nullptr);
        m_host.reset();
    }

private:
    std::unique_ptr<HostType> m_host;
};

} // namespace orva::host
