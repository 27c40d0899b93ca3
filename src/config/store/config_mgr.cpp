/*
 * Answers reads and writes of settings under one lock. A rooted section is looked up in its own
 * tree root alone. Any other section is searched for through the enabled layers in their order,
 * user first, then among the guesses, and at last in the defaults. Writes to such a section go to
 * the user root and on to its file, but while Settle runs they may become guesses instead.
 */
#include "config/store/config_mgr.h"

#include "config/defaults/config_defaults.h"
#include "config/store/names.h"

using kiv::IsRooted;
using kiv::LockGuard;
using kiv::OrEmpty;
using kiv::SectionPath;

namespace {

constexpr size_t kLongestSubKey = 254;

bool HoldsInteger(const KeyValue& value) {
    return value.IsInteger();
}

bool HoldsText(const KeyValue& value) {
    return value.IsText() && value.text;
}

bool HoldsEither(const KeyValue& value) {
    return value.IsInteger() || value.IsText();
}

// GetSubKeyCount and GetSubKey both cut names here, so the longest length that one reports covers
// every name the other hands out.
std::string_view SubKeyName(const KeyRoot& node) {
    return std::string_view(node.name).substr(0, kLongestSubKey);
}

}  // namespace

CConfigMgr::~CConfigMgr() {
    if (m_restore) kiv::EraseRootFile(kUserLayer);
}

int32_t CConfigMgr::GetIntValFound(const char* section, const char* key, KivLong* found) {
    const LockGuard guard(*this);
    if (!section) return 0;
    if (!IsRooted(section)) return key ? GetLayeredIntVal(section, key) : 0;

    const KeyValue* value = FindRooted(section, key);
    const bool isInteger = value && HoldsInteger(*value);
    if (found) *found = isInteger;
    return isInteger ? value->integer : 0;
}

bool CConfigMgr::GetStrVal(const char* section, const char* key, char* buffer, int32_t size, KivLong* found) {
    const LockGuard guard(*this);
    const char* text = "";
    if (IsRooted(section)) {
        text = GetRootedStrVal(section, key, found);
    } else if (section && key) {
        text = GetLayeredStrVal(section, key);
    }
    // The text may lie in a tree record, so it is copied before the guard lets go of the lock.
    return kiv::CopyText(buffer, size, {text}) > 0;
}

bool CConfigMgr::DoesKeyExist(const char* section, const char* key) {
    const LockGuard guard(*this);
    if (!section || !key) return false;
    const bool rooted = IsRooted(section);
    const KeyValue* value = rooted ? FindRooted(section, key) : FindLayered(section, key, HoldsEither);
    if (value && HoldsEither(*value)) return true;
    return !rooted && kiv::HasDefault(section, key);
}

void CConfigMgr::SetIntVal(const char* section, const char* key, int32_t value) {
    const LockGuard guard(*this);
    if (!section || !key) return;
    const char* userSection = UserSectionOf(section);
    Store(section, key, KeyValue::kInteger, value, "",
          userSection && kiv::IsIntDefault(userSection, key, value));
}

void CConfigMgr::SetStrVal(const char* section, const char* key, const char* value) {
    const LockGuard guard(*this);
    if (!section || !key) return;
    const char* userSection = UserSectionOf(section);
    Store(section, key, KeyValue::kText, 0, value,
          userSection && kiv::IsStrDefault(userSection, key, OrEmpty(value)));
}

bool CConfigMgr::DeleteKeyVal(const char* path, const char* key) {
    const LockGuard guard(*this);
    if (!key) return false;
    const SectionPath components(path);
    const bool removed = m_tree.DeleteConfigKeyVal(components, key);
    m_tree.WriteConfigRoot(components);
    return removed;
}

// A path that is only a root unloads that root. The write then finds no loaded root and leaves the
// file alone.
bool CConfigMgr::DeleteKey(const char* path) {
    const LockGuard guard(*this);
    const SectionPath components(path);
    const bool removed = m_tree.DeleteConfigBranch(components);
    m_tree.WriteConfigRoot(components);
    return removed;
}

void CConfigMgr::FlushBranch(const char* path) {
    const LockGuard guard(*this);
    m_tree.FlushConfigBranch(SectionPath(path));
}

KeyRoot* CConfigMgr::FindRoot(const char* path) {
    const LockGuard guard(*this);
    return m_tree.Find(SectionPath(path)).node;
}

// The answer points into the tree and the lock is released on return, so a caller that goes on to
// use the node has to hold the lock around both, as GetSubKeyCount does.
KeyRoot* CConfigMgr::FirstSubKey(const char* path) {
    const LockGuard guard(*this);
    const KeyRoot* node = m_tree.Find(SectionPath(path)).node;
    return node ? node->child : nullptr;
}

KeyValue* CConfigMgr::FirstValue(const char* path) {
    const LockGuard guard(*this);
    const KeyRoot* node = m_tree.Find(SectionPath(path)).node;
    return node ? node->values : nullptr;
}

int32_t CConfigMgr::GetSubKeyCount(const char* path, KivLong* longest) {
    const LockGuard guard(*this);
    int32_t count = 0;
    size_t length = 0;
    for (const KeyRoot* child = FirstSubKey(path); child; child = child->next) {
        ++count;
        length = std::max(length, SubKeyName(*child).size());
    }
    if (longest) *longest = static_cast<KivLong>(length);
    return count;
}

// With sub-keys a, b and c, index 1 gives b, and index 3 returns 0 without touching the buffer. A
// negative index copies an empty name. The length returned is that of the name, whatever the
// buffer's size.
int32_t CConfigMgr::GetSubKey(const char* path, int32_t index, char* buffer, int32_t size) {
    const LockGuard guard(*this);
    const KeyRoot* child = FirstSubKey(path);
    for (int32_t i = 0; child && i < index; ++i) child = child->next;
    if (index >= 0 && !child) return 0;

    const std::string_view name = index >= 0 ? SubKeyName(*child) : "";
    kiv::CopyText(buffer, size, {name});
    return static_cast<int32_t>(name.size());
}

bool CConfigMgr::EraseUserFile() {
    const LockGuard guard(*this);
    return kiv::EraseRootFile(kUserLayer);
}

void CConfigMgr::OnConfigPathSet(bool folderChanged) {
    const LockGuard guard(*this);
    // FindLayered switches a layer off when its file is missing, which says nothing about the
    // files of a new folder.
    for (Layer& layer : m_layers) layer.enabled = true;
    if (folderChanged) m_tree.FlushRootsWithFiles();
}

void CConfigMgr::OnConfigPathRestored() {
    const LockGuard guard(*this);
    m_tree.MergeRootsWithFiles();
}

void CConfigMgr::UnloadAll() {
    const LockGuard guard(*this);
    m_tree.FreeConfigTree();
}

const KeyValue* CConfigMgr::FindRooted(const char* path, const char* key) {
    return key ? m_tree.Find(SectionPath(path)).Value(key) : nullptr;
}

/// The first value that `fits`. Failing that, whatever the last layer read holds under the key: a value of
/// the wrong type there hides the default.
const KeyValue* CConfigMgr::FindLayered(const char* section, const char* key, bool (*fits)(const KeyValue&)) {
    // From now on the "user" layer lives in the configuration folder, whatever "maps" holds.
    if (std::exchange(m_createUserFile, false)) kiv::EnsureRootFile(kUserLayer);

    const kiv::ValueIndex::Name name(section, OrEmpty(key));
    const KeyValue* value = nullptr;
    for (Layer& layer : m_layers) {
        if (!layer.enabled) continue;
        const auto [state, root] = m_tree.LoadConfigRoot(layer.name);
        // A layer without a file is skipped from now on, until Store puts a value under its root
        // or the configuration path is set again.
        layer.enabled = state != kiv::FileState::Missing;
        m_metUnreadableFile |= state == kiv::FileState::Unreadable;
        // A missing layer keeps the value of the one before it, while a layer that is present
        // replaces it, even by null. Say user holds a text where an integer is wanted: if the
        // other files are missing, that text is returned and GetLayeredIntVal gives 0; if product
        // is there without the key, the guess or the default counts.
        if (layer.enabled) value = root ? m_tree.FindValue(*root, name) : nullptr;
        if (value && fits(*value)) break;
    }
    return value ? value : m_guesses.Find(section, key);
}

int32_t CConfigMgr::GetLayeredIntVal(const char* section, const char* key) {
    const KeyValue* value = FindLayered(section, key, HoldsInteger);
    if (!value) return kiv::DefaultInt(section, key);
    return HoldsInteger(*value) ? value->integer : 0;
}

const char* CConfigMgr::GetLayeredStrVal(const char* section, const char* key) {
    const KeyValue* value = FindLayered(section, key, HoldsText);
    if (!value) return kiv::DefaultText(section, key);
    return HoldsText(*value) ? value->text : "";
}

const char* CConfigMgr::GetRootedStrVal(const char* path, const char* key, KivLong* found) {
    const KeyValue* value = FindRooted(path, key);
    const bool isText = value && HoldsText(*value);
    if (found) *found = isText;
    return isText ? value->text : "";
}

// The rooted "user\Display" gives "Display", and "product\Display" gives null. An unrooted section
// comes back as it is, since Store puts it below the user root.
const char* CConfigMgr::UserSectionOf(const char* section) {
    constexpr std::string_view prefix = "user\\";
    if (!IsRooted(section)) return OrEmpty(section);
    return std::string_view(section).starts_with(prefix) ? section + prefix.size() : nullptr;
}

void CConfigMgr::Store(const char* section, const char* key, uint32_t type, int32_t integer, const char* text,
                       bool equalsDefault) {
    const char* userSection = UserSectionOf(section);
    // The layers are searched only for a value that equals its default. If product holds 3 and the
    // default is 5, setting 5 has to be stored, or a lookup would go on to find the 3.
    const bool isDefault = equalsDefault && !MayHideDefault(userSection, key);
    // The guess stays out of the tree and so out of the file, which may hold a value that could
    // not be read.
    if (userSection && m_settling && (m_metUnreadableFile || m_settling->RanOut())) {
        return m_guesses.Add(userSection, {OrEmpty(key), type, integer, text});
    }

    const SectionPath path =
        IsRooted(section) ? SectionPath(section) : SectionPath(kUserLayer, OrEmpty(section));
    KeyRoot* node = m_tree.FindOrCreate(path);
    if (!node) return;

    // The layer may have been switched off for want of a file; unless it is on again, FindLayered
    // would pass over the value stored below.
    for (Layer& layer : m_layers) layer.enabled |= kiv::CompareNames(layer.name, path.Root()) == 0;

    if (node->AddValue(key, static_cast<int32_t>(type), integer, text, isDefault)) {
        m_tree.WriteConfigRoot(path);
    }
}

/// Whether a layer holds the key, or might: a value that equals the default must then be stored all the same.
bool CConfigMgr::MayHideDefault(const char* userSection, const char* key) {
    if (m_guesses.Find(userSection, key)) return true;
    return std::ranges::any_of(m_layers, [&](const Layer& layer) {
        // Find loads a root that is not yet in memory, and layers that are switched off are asked
        // too.
        const auto found = m_tree.Find(SectionPath(layer.name, userSection));
        return found.state == kiv::FileState::Unreadable || found.Value(key);
    });
}
