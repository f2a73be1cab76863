#include "platform/assets/JsonReader.h"

#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Builds the document exactly as json::parse does, but knows at each moment
// which field it is in, so that a problem met while parsing names it.
class TrackingParser final : public nlohmann::json_sax<json> {
public:
    explicit TrackingParser(json& root) : root_(root) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& k) override {
        frames_.back().key = k;
        frames_.back().inValue = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string& token, const json::exception& e) override {
        path_ = currentPath();
        // 406: a number past what a double holds, the one problem that is no syntax error.
        message_ = e.id == 406 ? "number out of range: " + printableText(token) : "not valid JSON: " + syntaxMessage(e);
        return false;
    }

    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

private:
    struct Frame {
        json* container;
        std::string key;        // objects: the member being read
        bool inValue = false;   // objects: its key is read, its value not finished
        std::size_t count = 0;  // lists: elements begun
    };

    static std::string syntaxMessage(const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..."
        std::string what = jsonErrorText(e);
        const std::string lead = "parse error at ";
        return what.rfind(lead, 0) == 0 ? what.substr(lead.size()) : what;
    }

    json* place(json&& v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& f = frames_.back();
        if (f.container->is_array()) {
            ++f.count;
            f.container->push_back(std::move(v));
            return &f.container->back();
        }
        f.inValue = false;
        json& slot = (*f.container)[f.key];
        slot = std::move(v);
        return &slot;
    }
    bool put(json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(json&& container) {
        json* at = place(std::move(container));
        // The new container is still being read inside its parent.
        if (!frames_.empty() && frames_.back().container->is_object()) frames_.back().inValue = true;
        frames_.push_back(Frame{at, {}, false, 0});
        return true;
    }
    bool close() {
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().inValue = false;
        return true;
    }

    std::string currentPath() const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            bool last = i + 1 == frames_.size();
            if (f.container->is_array()) {
                // Inner frames are an element already begun; the last one fails on the next.
                std::size_t index = last ? f.count : f.count - 1;
                path += "[" + std::to_string(index) + "]";
            } else if (f.inValue || !last) {
                path += (path.empty() ? "" : ".") + f.key;
            }
        }
        return path;
    }

    json& root_;
    std::vector<Frame> frames_;
    std::string path_;
    std::string message_;
};

}  // namespace

std::string JsonProblem::text() const { return file + ": " + (path.empty() ? std::string() : path + ": ") + message; }

JsonReader::JsonReader(std::string file, std::vector<std::string>* lines) : file_(std::move(file)), lines_(lines) {}

std::optional<nlohmann::json> JsonReader::parse(std::string_view text) {
    // Almost every document is valid: the library's own parser builds it
    // quickest, and only a failed one is read again to name where it fails.
    json fast = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!fast.is_discarded()) return fast;
    json root;
    TrackingParser parser(root);
    bool ok = false;
    // The parser reports to the handler instead of throwing; the guard is in
    // case the library throws all the same.
    try {
        ok = json::sax_parse(text.begin(), text.end(), &parser);
    } catch (const json::exception& e) {
        fail("", "not valid JSON: " + jsonErrorText(e));
        return std::nullopt;
    }
    if (!ok) {
        fail(parser.path(), parser.message());
        return std::nullopt;
    }
    return root;
}

void JsonReader::fail(std::string path, std::string message) {
    problems_.push_back({file_, std::move(path), std::move(message)});
    if (lines_) lines_->push_back(problems_.back().text());
}

std::vector<std::string> JsonReader::lines() const {
    std::vector<std::string> out;
    out.reserve(problems_.size());
    for (const auto& p : problems_) out.push_back(p.text());
    return out;
}

std::string JsonReader::text() const {
    std::string out;
    for (const auto& p : problems_) out += (out.empty() ? "" : "\n") + p.text();
    return out;
}

}  // namespace engine
