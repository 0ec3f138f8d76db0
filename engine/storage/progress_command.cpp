#include "engine/storage/progress_command.h"

#include <charconv>
#include <ostream>
#include <system_error>

#include "engine/core/printable.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings_store.h"

namespace rm {

namespace {

constexpr const char* kUsage = "usage: roadmorph progress list | get KEY | set KEY VALUE | reset";

// Whole-string decimal parse: "12x", " 12", "0x10" and anything past 32 bits are refused rather
// than half-read, since a silently truncated value would corrupt a save on purpose.
bool parseInt32(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

// One line a key: control characters and backslashes escaped, so a key holding a line feed or
// a carriage return cannot pass for two rows.
std::string listedKey(const std::string& key) { return printable(key, NonAscii::Keep); }

int usage(std::ostream& err, const std::string& problem) {
    err << "progress: " << problem << "\n" << kUsage << "\n";
    return 2;
}

}  // namespace

int runProgressCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                       std::ostream& err) {
    if (args.empty()) return usage(err, "missing subcommand");
    const std::string& command = args[0];
    struct Shape {
        const char* name;
        size_t words;
    };
    static const Shape shapes[] = {{"list", 1}, {"get", 2}, {"set", 3}, {"reset", 1}};
    const Shape* shape = nullptr;
    for (const Shape& s : shapes) {
        if (command == s.name) shape = &s;
    }
    if (!shape) return usage(err, "unknown subcommand '" + command + "'");
    if (args.size() != shape->words) return usage(err, "wrong number of arguments for '" + command + "'");

    // Key and value are checked before the store is opened so that a typo never touches the disk.
    if (args.size() > 1 && args[1].empty()) {
        err << "progress: the key must not be empty\n";
        return 2;
    }
    int value = 0;
    if (command == "set" && !parseInt32(args[2], value)) {
        err << "progress: value '" << args[2] << "' for key '" << args[1]
            << "' is not a decimal integer between -2147483648 and 2147483647\n";
        return 2;
    }

    try {
        std::string dir = resolveDataDir(dataDir);
        try {
            ensureDataDir(dir);
        } catch (const DataDirReadOnly&) {
            // list and get still work; set and reset fail with the store's own reason
        }
        std::unique_ptr<SettingsStore> store = SettingsStore::open(dir);
        if (command == "list") {
            for (const auto& [key, v] : store->all()) out << listedKey(key) << ' ' << v << '\n';
        } else if (command == "get") {
            out << store->getInt(args[1], 0) << '\n';
        } else if (command == "set") {
            store->setInt(args[1], value);
            if (!store->flush()) {
                err << "progress: cannot save '" << args[1] << "' to " << store->path() << ": " << store->saveError()
                    << '\n';
                return 1;
            }
        } else {
            store->clearAll();
        }
    } catch (const DataDirError& e) {
        err << "progress: " << e.what() << '\n';
        return 1;
    } catch (const SettingsError& e) {
        err << "progress: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        // Path limits and the like surface from the filesystem library.
        err << "progress: " << e.what() << '\n';
        return 1;
    }
    out.flush();
    return 0;
}

}  // namespace rm
