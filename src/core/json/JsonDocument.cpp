#include "core/json/JsonDocument.h"

#include <rapidjson/reader.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace rg_KavelShiChuang_JSONZhiChi {

namespace {

// Iterative: a deeply nested text cannot exhaust the thread's stack. Numbers arrive as their
// literal text so that their kind and value are decided here, the way yyjson decides them.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag
    | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// The parser validates the raw bytes, but a "\uDC00" escape without a preceding high
// surrogate is written as the three bytes ED B0 80, which are not UTF-8.
bool HasSurrogateBytes(const char *text, rapidjson::SizeType length)
{
    const char *end = text + length;
    for (const char *p = text; p < end; ++p) {
        p = static_cast<const char *>(std::memchr(p, 0xED, std::size_t(end - p)));
        if (!p)
            return false;
        if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0)
            return true;
    }
    return false;
}

// True when a literal that does not fit a double is too small rather than too large: its first
// significant digit stands after the decimal point.
bool IsUnderflow(std::string_view literal)
{
    const std::size_t e = literal.find_first_of("eE");
    const std::string_view mantissa = literal.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true; // zero (never out of range, but a zero is not large)
    long long power = first < point ? static_cast<long long>(point - first - 1)
                                    : -static_cast<long long>(first - point);
    if (e != std::string_view::npos) {
        std::string_view exponent = literal.substr(e + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        long long value = 0;
        const auto [ptr, ec]
            = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
        if (ec != std::errc())
            return negative; // an exponent beyond 19 digits decides alone
        power += negative ? -value : value;
    }
    return power < 0;
}

class StrictHandler
{
public:
    explicit StrictHandler(rapidjson::Document &document)
        : m_document(document)
    { }

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool Int(int value) { return m_document.Int(value); }
    bool Uint(unsigned value) { return m_document.Uint(value); }
    bool Int64(std::int64_t value) { return m_document.Int64(value); }
    bool Uint64(std::uint64_t value) { return m_document.Uint64(value); }
    bool Double(double value) { return m_document.Double(value); }

    // An integer literal that fits 64 bits is an integer; any other number is a real, and one
    // beyond the range of a double fails the document (one below it reads as zero).
    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        const char *end = text + length;
        const std::string_view literal(text, length);
        if (literal.find_first_of(".eE") == std::string_view::npos) {
            if (text[0] == '-') {
                std::int64_t value = 0;
                if (std::from_chars(text, end, value).ec == std::errc())
                    return m_document.Int64(value);
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(text, end, value).ec == std::errc())
                    return m_document.Uint64(value);
            }
        }
        double value = 0;
        const auto [ptr, ec] = std::from_chars(text, end, value);
        if (ec == std::errc::result_out_of_range && IsUnderflow(literal))
            return m_document.Double(text[0] == '-' ? -0.0 : 0.0);
        if (ec != std::errc() || ptr != end)
            return false;
        return m_document.Double(value);
    }

    bool String(const char *text, rapidjson::SizeType length, bool copy)
    {
        return !HasSurrogateBytes(text, length) && m_document.String(text, length, copy);
    }
    bool Key(const char *text, rapidjson::SizeType length, bool copy)
    {
        return String(text, length, copy);
    }
    bool StartObject() { return m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return m_document.EndObject(count); }
    bool StartArray() { return m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return m_document.EndArray(count); }

private:
    rapidjson::Document &m_document;
};

} // namespace

std::shared_ptr<CKavJsonDocument> CKavJsonDocument::Parse(QByteArray utf8)
{
    // The reader takes a NUL for the end of the text; a NUL inside is never valid JSON.
    if (utf8.isEmpty() || std::memchr(utf8.constData(), 0, std::size_t(utf8.size())))
        return nullptr;
    // The reader takes every byte of a UTF-8 sequence its lead byte announces before it
    // checks them, so a sequence cut off by the end of the text reads (and, parsing in place,
    // writes) up to three bytes past the terminating NUL. Those bytes must be ours and NUL.
    utf8.append(QByteArrayView("\0\0\0\0", 4));
    auto document = std::make_shared<CKavJsonDocument>();
    document->m_text = std::move(utf8);
    rapidjson::InsituStringStream stream(document->m_text.data());
    rapidjson::Reader reader;
    bool parsed = false;
    auto generate = [&](rapidjson::Document &target) {
        StrictHandler handler(target);
        parsed = !reader.Parse<kParseFlags>(stream, handler).IsError();
        return parsed;
    };
    document->m_document.Populate(generate);
    if (!parsed)
        return nullptr;
    document->m_root = &document->m_document;
    return document;
}

std::shared_ptr<CKavJsonDocument> CKavJsonDocument::Empty()
{
    return std::make_shared<CKavJsonDocument>();
}

rapidjson::Value *CKavJsonDocument::MakeRootArray()
{
    auto &pool = m_document.GetAllocator();
    m_root = new (pool.Malloc(sizeof(rapidjson::Value))) rapidjson::Value(rapidjson::kArrayType);
    return m_root;
}

} // namespace rg_KavelShiChuang_JSONZhiChi
