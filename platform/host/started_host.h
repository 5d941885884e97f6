// A host the start-up code starts and stops: made and made the active host on
// start, asked whether it failed, and gone on stop, leaving the built-in host
// active. The desktop host of each build (desktop_host.h) is kept in one.
#pragma once

#include "host.h"

#include <memory>
#include <utility>

namespace orva::host
{

// HostType is a Host that can say it failed (bool Failed() const).
template <class HostType> class StartedHost
{
public:
    // A host started before is stopped first.
    template <class... Args> void Start(Args&&... args)
    {
        Stop();
        m_host = std::make_unique<HostType>(std::forward<Args>(args)...);
        SetActiveHost(m_host.get());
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
