/*
 * Runs a JSON text through the nlohmann SAX parser only to learn where it stops. Each opened
 * container pushes a frame with its current key or index, each closed one pops it, and an error
 * joins the frames into a path. Text that parses to the end leaves the place at its starting
 * value.
 */
#include "engine/core/json_error_place.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace rm {

namespace {

using nlohmann::json;

// Follows the parse with a stack of open objects and arrays; builds nothing.
class Locator : public nlohmann::json_sax<json> {
public:
    std::string place = "document";

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        // Stays until the next key replaces it, so an error just after a value is still placed at
        // that field.
        stack_.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    // Out-of-range numbers arrive here too, not only syntax errors; returning false ends the
    // parse.
    bool parse_error(std::size_t, const std::string&, const json::exception&) override {
        std::string path;
        for (const Frame& f : stack_) {
            if (f.isArray)
                path += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                path += (path.empty() ? "" : ".") + f.key;
        }
        if (!path.empty()) place = path;
        return false;
    }

private:
    struct Frame {
        bool isArray;
        size_t index = 0;
        std::string key;
    };
    bool value() {
        // Counts finished elements, which is also the index of the one being read: in [1, 2, x]
        // two values have passed, so the error is at [2].
        if (!stack_.empty() && stack_.back().isArray) ++stack_.back().index;
        return true;
    }
    bool open(bool isArray) {
        stack_.push_back({isArray, 0, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        // A closed container is itself an element of the array around it: after the first object
        // in a list closes, the next is reported as [1].
        return value();
    }
    std::vector<Frame> stack_;
};

}  // namespace

std::string jsonErrorPlace(const std::string& text) {
    Locator locator;
    json::sax_parse(text, &locator);
    return locator.place;
}

std::string jsonErrorField(const std::string& text) {
    std::string place = jsonErrorPlace(text);
    return place == "document" ? std::string() : "field '" + place + "': ";
}

}  // namespace rm
