/*
 * Reads look through the open transactions from the innermost outwards and then ask the store's
 * Load. Writes go into the innermost open batch, or straight to the store's save functions when no
 * transaction is open. Begin pushes a batch, and each must be ended by one Commit or Discard,
 * innermost first, because both act on the last batch. Derived stores supply only the storage; the
 * memory store at the end does so with a map.
 */
#include "engine/core/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace Engine {

namespace {
std::string_view KindName(const PreferenceValue& value) {
    return std::holds_alternative<std::int32_t>(value) ? "an integer" : "a string";
}
} // namespace

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const std::optional<PreferenceValue> value = Current(key);
    if (!value) return defaultValue;
    if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number;
    ReportWrongKind(key, *value);
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::optional<PreferenceValue> value = Current(key);
    if (!value) return defaultValue;
    // The value is a local copy, so its text can be moved out.
    if (auto* text = std::get_if<std::string>(&*value)) return std::move(*text);
    ReportWrongKind(key, *value);
    return defaultValue;
}

// The kind of value does not matter here, and a write still waiting in a transaction counts.
bool PreferenceStore::HasKey(const std::string& key) const {
    for (const PreferenceWrites& writes : open) {
        if (writes.contains(key)) return true;
    }
    return Contains(key);
}

bool PreferenceStore::Contains(const std::string& key) const { return Load(key).has_value(); }

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { Write(key, value); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    // Outside a transaction the text goes on by reference, so a store can keep it without first
    // building a PreferenceValue.
    if (!open.empty()) {
        Write(key, value);
        return;
    }
    SaveText(key, value);
}

void PreferenceStore::ReportWrongKind(const std::string& key, const PreferenceValue& held) const {
    // The insert fails for a key already reported, which limits the warning to one per key.
    if (!reportedKeys.insert(key).second) return;
    Log::Warning("The saved \"" + key + "\" holds " + std::string(KindName(held)) +
                 ", not the kind the game reads; it reads as its default");
}

std::optional<PreferenceValue> PreferenceStore::Current(const std::string& key) const {
    for (auto writes = open.rbegin(); writes != open.rend(); ++writes) {
        if (const auto found = writes->find(key); found != writes->end()) return found->second;
    }
    return Load(key);
}

void PreferenceStore::Write(const std::string& key, PreferenceValue value) {
    if (!open.empty()) {
        open.back().insert_or_assign(key, std::move(value));
        return;
    }
    SaveOne(key, std::move(value));
}

void PreferenceStore::SaveOne(const std::string& key, PreferenceValue value) {
    PreferenceWrites single;
    single.emplace(key, std::move(value));
    Save(std::move(single));
}

void PreferenceStore::SaveText(const std::string& key, const std::string& text) { SaveOne(key, text); }

void PreferenceStore::Begin() { open.emplace_back(); }

void PreferenceStore::Commit() {
    // The batch leaves the stack first, so that an empty stack below means this was the outermost
    // transaction.
    PreferenceWrites writes = std::move(open.back());
    open.pop_back();
    if (writes.empty()) return;
    if (open.empty()) {
        Save(std::move(writes));
        return;
    }
    // Inner writes replace outer ones: an outer {a: 1, b: 2} joined by an inner {a: 5} becomes {a:
    // 5, b: 2}.
    for (auto& [key, value] : writes) open.back().insert_or_assign(key, std::move(value));
}

void PreferenceStore::Discard() { open.pop_back(); }

PreferenceTransaction::PreferenceTransaction(PreferenceStore& store) : store(store) { store.Begin(); }

PreferenceTransaction::PreferenceTransaction() : PreferenceTransaction(Preferences()) {}

PreferenceTransaction::~PreferenceTransaction() {
    if (!ended) store.Discard();
}

void PreferenceTransaction::Commit() {
    if (ended) return;
    // Set before the store commits: the batch is popped before saving, so if the save throws, the
    // destructor must not pop again.
    ended = true;
    store.Commit();
}

std::optional<PreferenceValue> MemoryPreferenceStore::Load(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void MemoryPreferenceStore::Save(PreferenceWrites writes) {
    for (auto& [key, value] : writes) values.insert_or_assign(key, std::move(value));
}

void MemoryPreferenceStore::SaveOne(const std::string& key, PreferenceValue value) {
    values.insert_or_assign(key, std::move(value));
}

void MemoryPreferenceStore::SaveText(const std::string& key, const std::string& text) {
    if (const auto found = values.find(key); found != values.end()) {
        // A key holding an integer falls through and is replaced by the text below.
        if (auto* held = std::get_if<std::string>(&found->second)) {
            // Assigning keeps the held text's room, which fits the new one when it is no longer.
            *held = text;
            return;
        }
    }
    values.insert_or_assign(key, PreferenceValue(text));
}

PreferenceStore& Preferences() {
    // Looked up on every call, so a store installed later takes over from the fallback.
    if (auto* installed = Services::Find<PreferenceStore>()) return *installed;
    static MemoryPreferenceStore fallback;
    return fallback;
}

} // namespace Engine
