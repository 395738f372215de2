/*
 * Parses JSON text through event callbacks that pass to the library's document builder, counting
 * open arrays and objects on the way. A callback that returns false stops the parse, which is how
 * both bad syntax and excess depth end it. Failures come back as an empty result, not an
 * exception.
 */
#include "engine/json_bounded.h"

#include "engine/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's own document builder, stopped the moment an array or object opens one level
// past the limit: the parser never builds (or recurses into) what lies deeper.
class BoundedBuilder {
  public:
    // The false turns off the builder's exceptions. It writes into out, which must outlive this
    // object.
    BoundedBuilder(Json& out, int maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    // Enter runs first, so a container past the limit never reaches the builder.
    bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    bool TooDeep() const { return tooDeep_; }

  private:
    bool Enter() {
        // With maxDepth 2, [[1]] passes, while the third bracket of [[[1]]] makes depth 3 and is
        // refused. Siblings don't add up, because each end callback steps back down.
        if (++depth_ <= maxDepth_) return true;
        // Tells this stop apart from a syntax error, since sax_parse returns false for both.
        tooDeep_ = true;
        return false;
    }

    DomBuilder dom_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonBounded(std::string_view text, std::string* error,
                                               int maxDepth) {
    Json document;
    BoundedBuilder builder(document, maxDepth);
    // The true demands that nothing but whitespace follows the document; the last false makes
    // comments an error.
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder,
                                    nlohmann::detail::input_format_t::json, true, false);
    if (ok) return document;
    if (error)
        *error = builder.TooDeep() ? Str("nested deeper than ", maxDepth, " levels")
                                   : std::string("not valid JSON");
    // The partly built document is dropped here, so callers never get half a result.
    return std::nullopt;
}

}  // namespace engine
