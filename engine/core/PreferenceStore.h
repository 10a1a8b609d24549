#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// What a key holds: a 32-bit integer or a string.
using PreferenceValue = std::variant<std::int32_t, std::string>;

// New values by key, written together.
using PreferenceWrites = std::map<std::string, PreferenceValue, std::less<>>;

// The key-value store that keeps the player's progress between launches:
// one flat namespace of keys, each holding a 32-bit integer or a string.
// A read returns what the game last wrote. A write is durable when the call
// returns, unless the store cannot save right now: then it keeps the value
// for the run, says so once in the log, and tries again with later writes.
// Writes inside a PreferenceTransaction land together or not at all.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // A key that is absent, or holds a string, reads as the default.
    [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    void SetInt(const std::string& key, std::int32_t value);
    // A key that is absent, or holds an integer, reads as the default.
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] bool HasKey(const std::string& key) const;

protected:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The value the store holds for the key, nothing when it holds none.
    [[nodiscard]] virtual std::optional<PreferenceValue> Load(const std::string& key) const = 0;
    // Whether the store holds the key, usable or not; by default whether Load finds it.
    [[nodiscard]] virtual bool Contains(const std::string& key) const;
    // Keeps every one of the writes, or, should the process die on the
    // way, none of them.
    virtual void Save(PreferenceWrites writes) = 0;
    // Keeps one write; by default as a batch of one, a store may do it cheaper.
    virtual void SaveOne(const std::string& key, PreferenceValue value);
    // Keeps one text outside a transaction. The game saves some texts every
    // few seconds (the focus moment), so a store may keep it without making
    // a copy of the text; by default it is SaveOne's.
    virtual void SaveText(const std::string& key, const std::string& text);
    // The key holds the other kind of value than the caller asked for; it
    // reads as the caller's default. Logs a warning, once per key.
    virtual void ReportWrongKind(const std::string& key, const PreferenceValue& held) const;

private:
    friend class PreferenceTransaction;

    // The value of the key as the game sees it: the innermost open
    // transaction's write first, then the store's.
    [[nodiscard]] std::optional<PreferenceValue> Current(const std::string& key) const;
    void Write(const std::string& key, PreferenceValue value);
    void Begin();
    void Commit();
    void Discard();

    // The writes of each open transaction, the innermost last.
    std::vector<PreferenceWrites> open;
    mutable std::set<std::string, std::less<>> reportedKeys;
};

// Several writes that land together or not at all: every move of value
// between two stored keys (stars from the pending reward to the balance,
// money into energy, stars into a room item) is one transaction, so a
// process killed between the two writes can neither lose the value nor
// count it twice.
//
//     Engine::PreferenceTransaction transaction;
//     store.SetInt("PlayerStar", stars + 1);
//     store.SetInt("earned_star_count", pending - 1);
//     transaction.Commit();
//
// Until Commit, reads through the store see the transaction's writes and
// nothing reaches the save; a transaction that ends without Commit (an
// early return, an exception) discards them. Transactions nest: an inner
// one's writes join the outer one on its Commit, and only the outermost
// Commit saves. Open and end them on the main thread, innermost first.
class PreferenceTransaction {
public:
    // Opens a transaction on the store (by default the game's own).
    explicit PreferenceTransaction(PreferenceStore& store);
    PreferenceTransaction();
    ~PreferenceTransaction();
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

    // Lands every write made since the transaction opened; a second call does nothing.
    void Commit();

private:
    PreferenceStore& store;
    bool ended = false;
};

// Keeps everything in memory: the store for tests and for runs that must not
// touch the player's save.
class MemoryPreferenceStore final : public PreferenceStore {
protected:
    [[nodiscard]] std::optional<PreferenceValue> Load(const std::string& key) const override;
    void Save(PreferenceWrites writes) override;
    // A key written before is written again in place, without allocating.
    void SaveOne(const std::string& key, PreferenceValue value) override;
    void SaveText(const std::string& key, const std::string& text) override;

private:
    PreferenceWrites values;
};

// The store the game reads and writes: the one installed in Services, or,
// when the program installed none, a store in memory that lasts for the run.
[[nodiscard]] PreferenceStore& Preferences();

} // namespace Engine
