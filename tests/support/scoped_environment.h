// Environment variables changed for one scope: whatever a test sets or clears
// is put back as it was when the scope ends, even when the test fails half-way.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace orva::test
{

class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (const Saved& saved : m_saved)
            if (saved.value)
                ::setenv(saved.name.c_str(), saved.value->c_str(), 1);
            else
                ::unsetenv(saved.name.c_str());
    }

    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    struct Saved
    {
        std::string name;
        std::optional<std::string> value; // nothing: the variable was not set
    };

    // Only the value from before the first change is worth keeping.
    void Save(const std::string& name)
    {
        for (const Saved& saved : m_saved)
            if (saved.name == name)
                return;
        const char* value = std::getenv(name.c_str());
        m_saved.push_back(
            {name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    }

    std::vector<Saved> m_saved;
};

} // namespace orva::test
