/*
 * Turns one input into a pair of moments, a journey report, two numbers for the display texts and
 * a row in a SQLite save, and throws Violation when a result breaks its rule. Each check starts at
 * the input's first byte, so the same bytes serve as text in one and as binary fields in another.
 * The row check writes through a raw connection, reads through the preference store and passes the
 * integer it gets on to the display check. Its save stays open from one input to the next.
 */
#include "fuzz/Targets.h"

#include "ads/UserJourneyReport.h"
#include "economy/MeterTexts.h"
#include "economy/MoneyFormatter.h"
#include "economy/TimeManager.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace Fuzz {

namespace {

// Counts each year as 366 days, which gives 316,224,000,000 seconds, a little more than ten
// thousand calendar years can hold.
constexpr double kTenThousandYears = 10000.0 * 366.0 * 86400.0;

// The input as a little reader of fields.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data(data) {}

    // An exhausted input reads as 0, so short inputs need no check by the caller.
    [[nodiscard]] std::uint8_t Byte() {
        if (data.empty()) return 0;
        const std::uint8_t value = data.front();
        data = data.subspan(1);
        return value;
    }

    // Copies the bytes in the machine's own order; when fewer are left than T needs, the remaining
    // bytes of the value stay zero.
    template <class T>
    [[nodiscard]] T Value() {
        T value{};
        const std::size_t taken = std::min(sizeof value, data.size());
        std::memcpy(&value, data.data(), taken);
        data = data.subspan(taken);
        return value;
    }

    [[nodiscard]] std::string Rest() {
        std::string text(reinterpret_cast<const char*>(data.data()), data.size());
        data = {};
        return text;
    }

private:
    std::span<const std::uint8_t> data;
};

void CheckMoments(std::string_view text) {
    // Splits at the first bar, so "a|b|c" gives "a" and "b|c"; without a bar the whole text is
    // both moments.
    const std::size_t bar = text.find('|');
    const std::string from(text.substr(0, bar));
    const std::string to(bar == std::string_view::npos ? from : std::string(text.substr(bar + 1)));
    const auto span = Main::Scripts::Managers::TimeManager::SecondsBetween(from, to);
    if (!span) return;
    if (!std::isfinite(*span) || std::abs(*span) > kTenThousandYears) throw Violation("a span beyond the calendar");
    // An empty optional also differs from 0.0, so this fails too if a moment that was just read is
    // refused the second time.
    if (Main::Scripts::Managers::TimeManager::SecondsBetween(from, from) != 0.0) throw Violation("a moment away from itself");
}

void CheckJourneyReport(std::string_view text) {
    const auto report = UserJourneyReport::Parse(text);
    if (!report) return;
    if (report->journey < 1) throw Violation("a journey before the first");
    // Written back from the parsed fields, not compared with the input text, so differences in
    // spelling between the two are no fault.
    const std::string again = report->started ? UserJourneyReport::Started(report->journey)
                                              : UserJourneyReport::Completed(report->journey);
    const auto reread = UserJourneyReport::Parse(again);
    if (!reread || reread->journey != report->journey || reread->started != report->started) {
        throw Violation("a journey report does not read back as written");
    }
    if (JourneyNumberText(report->journey).size() < 3) throw Violation("a journey number shorter than three digits");
}

// Every stored number reaches the player through these texts.
void CheckDisplays(std::int32_t first, std::int32_t second) {
    // Negative numbers are raised to 0 for the money text alone; the other two texts get them as
    // they are, and their results are dropped because just running them is the test.
    if (Kiln::Economy::MoneyFormatter::FormatMoney(std::max(first, 0)) == "Error") throw Violation("money text failed");
    (void)Main::Scripts::UserInterface::CountdownText(first);
    (void)Main::Scripts::UserInterface::EnergyText(first, second);
}

// A save on disk for the run, with a second connection that writes rows the
// way a damaged file or a hand edit would.
class RawSave {
public:
    RawSave() {
        // A memory file system when there is one: every input writes a row,
        // and a disk would make each of them wait for the file system.
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path parent =
            std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "huedeck-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, which is why the folder is taken from
        // pattern afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        // The store opens first because the INSERT below is prepared against the prefs table,
        // which the raw connection does not create.
        store = Engine::SqlitePreferenceStore::Open(folder / "save.db");
        if (!store || sqlite3_open((folder / "save.db").c_str(), &raw) != SQLITE_OK) std::abort();
        sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('row', ?1, ?2)", -1, &insert, nullptr);
    }
    // The statement goes before its connection, since sqlite3_close refuses while one is
    // unfinalized, and both connections close before the folder is deleted. The error code keeps
    // remove_all from throwing out of the destructor.
    ~RawSave() {
        sqlite3_finalize(insert);
        sqlite3_close(raw);
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    RawSave(const RawSave&) = delete;
    RawSave& operator=(const RawSave&) = delete;

    // Writes the row "row" with the kind text and a value of the chosen type.
    void Write(const std::string& kind, std::uint8_t type, Bytes& bytes) {
        sqlite3_bind_text(insert, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        // Any byte picks a type: 7, for example, gives 2, a text made of all the bytes left.
        switch (type % 5) {
        case 0: sqlite3_bind_int64(insert, 2, bytes.Value<std::int64_t>()); break;
        case 1: sqlite3_bind_double(insert, 2, bytes.Value<double>()); break;
        case 2: {
            const std::string text = bytes.Rest();
            // SQLITE_TRANSIENT makes SQLite copy the text, which is gone by the time the statement
            // steps.
            sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = bytes.Rest();
            sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(insert, 2); break;
        }
        if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
        // Without the reset the next call could not bind new values to the statement.
        sqlite3_reset(insert);
    }

    Engine::SqlitePreferenceStore& Store() { return *store; }
    sqlite3* Raw() { return raw; }

private:
    std::filesystem::path folder;
    std::unique_ptr<Engine::SqlitePreferenceStore> store;
    sqlite3* raw = nullptr;
    sqlite3_stmt* insert = nullptr;
};

// Case 2 takes one more byte from the input, so the kind must be built before Write reads the
// value.
std::string KindText(std::uint8_t selector, Bytes& bytes) {
    switch (selector % 4) {
    case 0: return "int";
    case 1: return "string";
    case 2: return std::string(1, static_cast<char>(bytes.Byte()));
    default: return "";
    }
}

// Reads the row back through the store: it is either the value the row
// holds, when the row is well formed for that kind, or the default.
void CheckStoredRow(Bytes bytes) {
    // Created at the first input and shared by all later ones, which write to the same key.
    static RawSave save;
    // The input's layout is kind selector, type, an optional kind byte, then the value: 0, 0, 5
    // stores the integer 5 under the kind "int" on a little-endian machine.
    const std::uint8_t kindSelector = bytes.Byte();
    const std::uint8_t type = bytes.Byte();
    const std::string kind = KindText(kindSelector, bytes);
    save.Write(kind, type, bytes);
    Engine::PreferenceStore& store = save.Store();
    if (!store.HasKey("row")) throw Violation("a stored row reads as absent");
    // 7 and "default" mark a refused row. A row of the right kind may also return them, so the
    // checks below only look at rows of another kind.
    const std::int32_t number = store.GetInt("row", 7);
    const std::string text = store.GetString("row", "default");
    if (kind != "int" && number != 7) throw Violation("a row that is no integer read as one");
    if (kind != "string" && text != "default") throw Violation("a row that is no string read as one");
    // The second read has another default, so a row that gives no integer shows the texts the
    // smallest int as well as 7.
    CheckDisplays(number, store.GetInt("row", std::numeric_limits<std::int32_t>::min()));
}

} // namespace

void SavedValues(std::span<const std::uint8_t> data) {
    Bytes bytes(data);
    const std::string text(reinterpret_cast<const char*>(data.data()), data.size());
    CheckMoments(text);
    CheckJourneyReport(text);
    // A reader of its own, so that bytes is still at the start for the row check.
    Bytes numbers(data);
    CheckDisplays(numbers.Value<std::int32_t>(), numbers.Value<std::int32_t>());
    CheckStoredRow(bytes);
}

} // namespace Fuzz
