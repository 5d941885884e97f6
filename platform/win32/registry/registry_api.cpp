// The registry functions over the hive store: argument checks, handles and access rights
// as the documented API has them; the tree and the file do the rest.
#include "winreg.h"

#include "hive_report.h"
#include "hive_store.h"
#include "hive_tree.h"
#include "key_handles.h"

#include "../winerror.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

using namespace orva::registry;

namespace
{

// The generic rights are not key rights in themselves: Grant strips them from the request and maps
// each one to its key rights.
constexpr DWORD kGenericRights = GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL;
// A grant holding any of these can change the hive, so Grant first checks that the hive file is
// writable.
constexpr DWORD kChangingRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

// Turns hKey into the hive and key path it stands for. HKEY_CURRENT_USER is never in the handle
// table: it resolves to the hive's root (an empty path) with KEY_ALL_ACCESS and needs no earlier
// open. Any other value must be a live table entry, or the result is ERROR_INVALID_HANDLE.
LSTATUS Resolve(HKEY hKey, OpenKey& key)
{
    if (hKey == HKEY_CURRENT_USER)
    {
        const auto path = HivePath();
        // Without a hive location, every call on HKEY_CURRENT_USER fails with ERROR_CANTOPEN, and
        // the reason is reported under the "home" tag.
        if (!path)
        {
            ReportOnce("home", "",
                       std::string("the settings cannot be read or stored: there is no home "
                                   "folder (HOME, or the user's entry in the password database) "
                                   "and neither ") +
                           kHiveEnvironmentVariable + " nor XDG_CONFIG_HOME names a place");
            return ERROR_CANTOPEN;
        }
        key = OpenKey{*path, {}, static_cast<DWORD>(KEY_ALL_ACCESS)};
        return ERROR_SUCCESS;
    }
    // The table hands back its entry by value, so callers may extend key.path without touching the
    // stored handle.
    auto found = FindKeyHandle(hKey);
    if (!found)
        return ERROR_INVALID_HANDLE;
    key = std::move(*found);
    return ERROR_SUCCESS;
}

// The rights a new handle gets. Rights that change the key need a hive this user may
// write; MAXIMUM_ALLOWED adds whatever the hive allows.
LSTATUS Grant(const std::string& hive, REGSAM desired, DWORD& granted)
{
    // The WOW64 view bits are dropped too. For example, desired = GENERIC_READ leaves 0 here and
    // then gains KEY_READ (0x20019 with the values in winreg.h); no changing right is involved, so
    // the hive is not checked.
    DWORD rights = desired & ~(kGenericRights | MAXIMUM_ALLOWED | KEY_WOW64_RES);
    if (desired & GENERIC_READ)
        rights |= KEY_READ;
    if (desired & GENERIC_WRITE)
        rights |= KEY_WRITE;
    if (desired & GENERIC_EXECUTE)
        rights |= KEY_EXECUTE;
    if (desired & GENERIC_ALL)
        rights |= KEY_ALL_ACCESS;
    // The check runs on the mapped rights, so GENERIC_WRITE (which maps to KEY_SET_VALUE and
    // KEY_CREATE_SUB_KEY) is refused on an unwritable hive just as KEY_SET_VALUE is.
    if ((rights & kChangingRights) && CheckHiveWritable(hive) != ERROR_SUCCESS)
        return ERROR_ACCESS_DENIED;
    // Asking for the most there is is no failure when that is only reading.
    if (desired & MAXIMUM_ALLOWED)
        rights |= static_cast<DWORD>(
            CheckHiveWritable(hive, false) == ERROR_SUCCESS ? KEY_ALL_ACCESS : KEY_READ);
    // granted is written only on success, so a refused request leaves the caller's variable as it
    // was.
    granted = rights;
    return ERROR_SUCCESS;
}

LSTATUS SplitSubkey(LPCSTR lpSubKey, std::vector<std::string>& names)
{
    // A null lpSubKey is split as an empty string; a path that SplitKeyPath cannot split gives
    // ERROR_BAD_PATHNAME.
    auto split = SplitKeyPath(lpSubKey ? lpSubKey : "");
    if (!split)
        return ERROR_BAD_PATHNAME;
    for (const auto& name : *split)
    {
        if (name.size() > kMaxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
    }
    // names is assigned only after every name has passed the length check, so a failure leaves it
    // untouched.
    names = std::move(*split);
    return ERROR_SUCCESS;
}

// Follows names below the key at base, spelling each as the hive does.
const Key* Walk(const Key& base, std::span<const std::string> names,
                std::vector<std::string>& spelled)
{
    // spelled is extended as the walk goes, so after a failed walk it holds a partial path that
    // callers must not use.
    const Key* key = &base;
    for (const auto& name : names)
    {
        key = key->FindSubkey(name);
        if (!key)
            return nullptr;
        // The stored name is recorded, not the one asked for, so a handle records the hive's case
        // for each key.
        spelled.push_back(key->name);
    }
    return key;
}

// Reads the hive of an open key and finds the key in it; ERROR_KEY_DELETED once
// someone has deleted it.
LSTATUS ReadKey(const OpenKey& key, Key& root, const Key*& found)
{
    // Every call reads the hive again into the caller's root; found points into that tree and is
    // only valid while root lives.
    if (LSTATUS rc = LoadHive(key.hive, root); rc != ERROR_SUCCESS)
        return rc;
    found = FindKey(root, key.path);
    return found ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Changes an open key under the hive's lock, as ChangeHive does for the whole tree.
template <class Change> LSTATUS ChangeKey(const OpenKey& key, Change change)
{
    // The change runs on the tree ChangeHive passes in, and tells ChangeHive through `changed`
    // whether it altered anything.
    return ChangeHive(key.hive,
                      [&](Key& root, bool& changed)
                      {
                          Key* found = FindKey(root, key.path);
                          // If the key has gone by the time the lock is held, change never runs
                          // and the result is ERROR_KEY_DELETED.
                          return found ? change(*found, changed)
                                       : static_cast<LSTATUS>(ERROR_KEY_DELETED);
                      });
}

// Null and "" name the same value.
std::string ValueName(LPCSTR lpValueName)
{
    return lpValueName ? lpValueName : "";
}

} // namespace

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                             PHKEY phkResult)
{
    // *phkResult is cleared before any other check, so it is null on every failure below.
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey key;
    if (LSTATUS rc = Resolve(hKey, key); rc != ERROR_SUCCESS)
        return rc;
    // Every option bit other than REG_OPTION_OPEN_LINK is refused; that one bit has no effect on
    // what follows.
    if (ulOptions & ~static_cast<DWORD>(REG_OPTION_OPEN_LINK))
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> names;
    if (LSTATUS rc = SplitSubkey(lpSubKey, names); rc != ERROR_SUCCESS)
        return rc;

    Key root;
    const Key* base = nullptr;
    if (LSTATUS rc = ReadKey(key, root, base); rc != ERROR_SUCCESS)
        return rc;
    // Walk appends the hive's spelling onto key.path, so the handle stored below names the key as
    // the hive spells it.
    if (!Walk(*base, names, key.path))
        return ERROR_FILE_NOT_FOUND;
    // Rights come from the hive, not from hKey, and are settled only after the key is found, so a
    // missing key reports ERROR_FILE_NOT_FOUND even when the rights would be refused.
    if (LSTATUS rc = Grant(key.hive, samDesired, key.access); rc != ERROR_SUCCESS)
        return rc;
    *phkResult = AddKeyHandle(std::move(key));
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*Reserved*/, LPSTR /*lpClass*/,
                               DWORD dwOptions, REGSAM samDesired,
                               const LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/,
                               PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    // Unlike RegOpenKeyExA, a null subkey is refused here.
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    OpenKey key;
    if (LSTATUS rc = Resolve(hKey, key); rc != ERROR_SUCCESS)
        return rc;
    if (dwOptions != REG_OPTION_NON_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> names;
    if (LSTATUS rc = SplitSubkey(lpSubKey, names); rc != ERROR_SUCCESS)
        return rc;
    // The depth limit counts hKey's own path plus the new names, and it is checked before the hive
    // is read.
    if (key.path.size() + names.size() > kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;

    Key root;
    const Key* base = nullptr;
    if (LSTATUS rc = ReadKey(key, root, base); rc != ERROR_SUCCESS)
        return rc;
    // The grant is settled before anything is created, so a refused request leaves the hive
    // unchanged.
    DWORD access = 0;
    if (LSTATUS rc = Grant(key.hive, samDesired, access); rc != ERROR_SUCCESS)
        return rc;

    // When Walk finds every name, the key already exists; created stays false and no lock is
    // taken.
    std::vector<std::string> spelled = key.path;
    bool created = false;
    if (!Walk(*base, names, spelled))
    {
        // Creating is checked against the hive, not against the rights of hKey.
        const LSTATUS rc = ChangeKey(key,
                                     [&](Key& parent, bool& changed)
                                     {
                                         // Walk may have left a partial path in spelled, so the
                                         // lambda starts again from hKey's path.
                                         spelled = key.path;
                                         Key* at = &parent;
                                         for (const auto& name : names)
                                         {
                                             bool made = false;
                                             at = &at->AddSubkey(name, &made);
                                             // changed gathers made over every level. If the whole
                                             // path already exists under the lock, no level is new
                                             // and the disposition says opened.
                                             changed = changed || made;
                                             spelled.push_back(at->name);
                                         }
                                         created = changed;
                                         return static_cast<LSTATUS>(ERROR_SUCCESS);
                                     });
        if (rc != ERROR_SUCCESS)
            return rc;
    }
    if (lpdwDisposition)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = AddKeyHandle(OpenKey{key.hive, std::move(spelled), access});
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                LPBYTE lpData, LPDWORD lpcbData)
{
    OpenKey key;
    if (LSTATUS rc = Resolve(hKey, key); rc != ERROR_SUCCESS)
        return rc;
    // A buffer without its size is refused, because the copy below needs *lpcbData.
    if (lpReserved || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    // Access is checked against the handle's grant; HKEY_CURRENT_USER always carries
    // KEY_ALL_ACCESS.
    if (!(key.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;

    Key root;
    const Key* found = nullptr;
    if (LSTATUS rc = ReadKey(key, root, found); rc != ERROR_SUCCESS)
        return rc;
    const Value* value = found->FindValue(ValueName(lpValueName));
    if (!value)
        return ERROR_FILE_NOT_FOUND;

    if (lpType)
        *lpType = value->type;
    const auto size = static_cast<DWORD>(value->data.size());
    // For example, a 6-byte value with *lpcbData = 4 sets *lpcbData to 6 and gives ERROR_MORE_DATA
    // with nothing copied, though *lpType is already written. With lpData null, only the size is
    // returned.
    if (lpData && *lpcbData < size)
    {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (lpData && size > 0)
        std::memcpy(lpData, value->data.data(), size);
    if (lpcbData)
        *lpcbData = size;
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD /*Reserved*/, DWORD dwType,
                              const BYTE* lpData, DWORD cbData)
{
    OpenKey key;
    if (LSTATUS rc = Resolve(hKey, key); rc != ERROR_SUCCESS)
        return rc;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    const std::string name = ValueName(lpValueName);
    // A null lpData is allowed only with cbData 0, which stores an empty value.
    if ((!lpData && cbData != 0) || name.size() > kMaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    // The span's length is 0 whenever lpData is null, so no null pointer is ever given a length.
    const std::span<const std::uint8_t> data(lpData, lpData ? cbData : 0);
    return ChangeKey(key,
                     [&](Key& found, bool& changed)
                     {
                         found.SetValue(name, dwType, data);
                         // The tree is marked changed even when the same data is set again.
                         changed = true;
                         return static_cast<LSTATUS>(ERROR_SUCCESS);
                     });
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
    OpenKey key;
    if (LSTATUS rc = Resolve(hKey, key); rc != ERROR_SUCCESS)
        return rc;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    const std::string name = ValueName(lpValueName);
    return ChangeKey(key,
                     [&](Key& found, bool& changed)
                     {
                         // RemoveValue's result both marks the change and picks the status, so a
                         // missing value changes nothing and gives ERROR_FILE_NOT_FOUND.
                         changed = found.RemoveValue(name);
                         return static_cast<LSTATUS>(changed ? ERROR_SUCCESS
                                                             : ERROR_FILE_NOT_FOUND);
                     });
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    OpenKey key;
    if (LSTATUS rc = Resolve(hKey, key); rc != ERROR_SUCCESS)
        return rc;
    std::vector<std::string> names;
    if (LSTATUS rc = SplitSubkey(lpSubKey, names); rc != ERROR_SUCCESS)
        return rc;
    // The target is hKey's path followed by the subkey names; an empty target names the hive's
    // root.
    std::vector<std::string> target = key.path;
    target.insert(target.end(), names.begin(), names.end());
    if (target.empty())
        return ERROR_ACCESS_DENIED; // the root of the hive stays
    // The rights of hKey do not matter here; the hive's own permissions do.
    return ChangeHive(key.hive,
                      [&](Key& root, bool& changed)
                      {
                          // hKey's own key is checked first, so a deleted hKey reports
                          // ERROR_KEY_DELETED rather than not found.
                          if (!FindKey(root, key.path))
                              return static_cast<LSTATUS>(ERROR_KEY_DELETED);
                          const Key* doomed = FindKey(root, target);
                          if (!doomed)
                              return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
                          // Only a key without subkeys can be deleted; one with subkeys gives
                          // ERROR_ACCESS_DENIED.
                          if (!doomed->subkeys.empty())
                              return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
                          // target has at least one name here and doomed was found below this
                          // prefix, so the parent exists.
                          Key* parent = FindKey(root, std::span(target).first(target.size() - 1));
                          changed = parent->RemoveSubkey(target.back());
                          return static_cast<LSTATUS>(ERROR_SUCCESS);
                      });
}

LSTATUS WINAPI RegCloseKey(HKEY hKey)
{
    // HKEY_CURRENT_USER is never in the table, so closing it always succeeds. Any other handle
    // closes once; a second close gives ERROR_INVALID_HANDLE.
    if (hKey == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    return RemoveKeyHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
