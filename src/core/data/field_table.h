#pragma once
// One description per record: a table of its fields, each with its name, its
// member, its layout in the packed file form, its place in the radio image
// and whether a change of it counts. The file form, the image codec, change
// detection and the printed values are all driven from the table.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/data/comm_data.h"
#include "core/data/encode_stop.h"
#include "core/data/meaning.h"
#include "core/data/memory_map.h"
#include "core/io/byte_io.h"
#include "core/io/conversions.h"
#include "core/io/fixed_text.h"

namespace tevra {

// How a field is stored in bytes.
enum class Stored : uint8_t {
    None,     // not stored there
    Bytes,    // a text: its bytes as they are
    Byte,     // one byte
    LowHigh,  // two bytes, low byte first
    HighLow,  // two bytes, high byte first
    Own,      // in a form of its own: the field's put and get say how
    // A part of a byte that sums several values without masking; the codec
    // writes the byte from SumAt, as it may hold parts from other records.
    // Read back by the transform.
    Sum,
    // `width` bits of one byte from bit `bit`; the byte's other bits stay.
    Bits,
};

// Whether a difference in the field makes the configuration modified. Texts
// count by their text value, or with Raw by every byte.
enum class Change : uint8_t { Ignored, Counts, Raw };

// An irregular byte: how the image holds the value, both ways.
struct Transform {
    int (*toImage)(int) = nullptr;
    int (*fromImage)(int) = nullptr;
    // Reading also writes the value read back (RewriteFields), so a byte read
    // out of range is cleared in the image too.
    bool rewritesImage = false;
};

// A number n from 1 held as n - 1, 0 (none) as 0xFF.
inline constexpr Transform kChannelByte{[](int v) { return (v + 0xFF) & 0xFF; },
                                        [](int b) { return (b + 1) & 0xFF; }};

// A flag worth `Weight` in a summed byte; read back as 0 or 1.
template <int Weight>
inline constexpr Transform kFlagPart{[](int v) { return v * Weight; },
                                     [](int b) { return (b & Weight) / Weight; }};

struct ImagePlace {
    int offset = -1;  // from the record's image address
    Stored layout = Stored::None;
    Transform transform{};
    int bit = 0;  // Byte, Sum and Bits: the part of the byte the value takes
    int width = 8;
};

inline constexpr ImagePlace kNotInImage{};

constexpr ImagePlace BitsAt(int offset, int bit, int width, Transform transform = {}) {
    return {offset, Stored::Bits, transform, bit, width};
}

template <class R, class T>
struct Field {
    const char* name;
    T R::*member;
    Stored file;
    ImagePlace image;
    Change change;
    // For Stored::Own: the image form at `at`; put is false when the value
    // has none.
    bool (*put)(CommData& image, std::size_t at, const R& record) = nullptr;
    void (*get)(const CommData& image, std::size_t at, R& record) = nullptr;
    // Once the image form is written, the record takes the value the image
    // got where put had to replace it.
    void (*repair)(R& record) = nullptr;
    Meaning<R> meaning{};

    // The row with its meaning, for the table: Field{...}.Number(label, ...).
    constexpr Field Means(Meaning<R> m) const {
        Field f = *this;
        f.meaning = m;
        return f;
    }
    constexpr Field Number(TextRef label, int offset, int scale, int decimals) const {
        return Means({label, {}, ShowAs::Number, offset, scale, decimals});
    }
    constexpr Field Words(TextRef label, ValueList (*list)(), int (*entry)(int) = nullptr) const {
        return Means({label, {}, ShowAs::Words, 0, 1, 0, list, entry});
    }
    constexpr Field Flag(TextRef label) const { return Means({label, {}, ShowAs::Flag}); }
    constexpr Field Text(TextRef label) const { return Means({label, {}, ShowAs::Text}); }
    constexpr Field Shows(TextRef label, std::string (*show)(const R&, const ShowContext&),
                          TextRef label2 = {}) const {
        return Means({label, label2, ShowAs::Own, 0, 1, 0, nullptr, nullptr, show});
    }
};

// Spelled out for compilers without deduction for aggregates (clang 14).
template <class R, class T>
Field(const char*, T R::*, Stored, ImagePlace, Change) -> Field<R, T>;
template <class R, class T>
Field(const char*, T R::*, Stored, ImagePlace, Change, bool (*)(CommData&, std::size_t, const R&),
      void (*)(const CommData&, std::size_t, R&)) -> Field<R, T>;
template <class R, class T>
Field(const char*, T R::*, Stored, ImagePlace, Change, bool (*)(CommData&, std::size_t, const R&),
      void (*)(const CommData&, std::size_t, R&), void (*)(R&)) -> Field<R, T>;

template <class T>
inline constexpr bool kIsText = false;
template <std::size_t N>
inline constexpr bool kIsText<FixedText<N>> = true;

template <class Table, class Visit>
constexpr void ForEachField(const Table& table, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, table);
}

// The fields the image holds, in the order of their addresses, until visit
// returns false.
template <class Table, class Visit>
bool ForEachFieldByAddress(const Table& table, Visit&& visit) {
    std::array<std::pair<int, std::size_t>, std::tuple_size_v<Table>> order{};
    std::size_t count = 0;
    std::size_t index = 0;
    ForEachField(table, [&](const auto& f) {
        if (f.image.layout != Stored::None) order[count++] = {f.image.offset, index};
        ++index;
    });
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t k = 0; k < count; ++k) {
        bool go = true;
        std::size_t i = 0;
        ForEachField(table, [&](const auto& f) {
            if (i++ == order[k].second) go = visit(f);
        });
        if (!go) return false;
    }
    return true;
}

constexpr ByteOrder OrderOf(Stored layout) {
    return layout == Stored::HighLow ? ByteOrder::HighLow : ByteOrder::LowHigh;
}

// ---- the packed file form ----

template <class R, class Table>
void PackFields(ByteWriter& w, const R& record, const Table& table) {
    ForEachField(table, [&](const auto& f) {
        const auto& v = record.*f.member;
        if constexpr (kIsText<std::decay_t<decltype(v)>>) {
            w.Text(v.bytes);
        } else if (f.file == Stored::Byte) {
            w.U8(static_cast<uint8_t>(v));
        } else {
            for (uint8_t b : SplitWord(static_cast<uint16_t>(v), OrderOf(f.file))) w.U8(b);
        }
    });
}

template <class R, class Table>
void UnpackFields(ByteReader& r, R& record, const Table& table) {
    ForEachField(table, [&](const auto& f) {
        auto& v = record.*f.member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (kIsText<T>) {
            r.Text(v.bytes);
        } else if (f.file == Stored::Byte) {
            v = static_cast<T>(r.U8());
        } else {
            const uint8_t first = r.U8();
            v = static_cast<T>(JoinWord(first, r.U8(), OrderOf(f.file)));
        }
    });
}

// ---- the radio image ----

// One field's image form at `at`.
template <class R, class F>
bool PutField(CommData& image, std::size_t at, const R& record, const F& f) {
    if (f.image.layout == Stored::Own) return f.put(image, at, record);
    const auto& v = record.*f.member;
    if constexpr (kIsText<std::decay_t<decltype(v)>>) {
        return false;  // a text needs a form of its own
    } else if (f.image.layout == Stored::Byte || f.image.layout == Stored::Bits) {
        const Transform& t = f.image.transform;
        const int b = t.toImage ? t.toImage(v) : static_cast<int>(v);
        if (b < 0 || b >= (1 << f.image.width)) return false;
        const int mask = ((1 << f.image.width) - 1) << f.image.bit;
        image[at] = static_cast<uint8_t>((image[at] & ~mask) | (b << f.image.bit));
    } else {
        const auto bytes = SplitWord(static_cast<uint16_t>(v), OrderOf(f.image.layout));
        image[at] = bytes[0];
        image[at + 1] = bytes[1];
    }
    return true;
}

inline constexpr ImageArea kWholeImage{0, static_cast<std::size_t>(-1)};

// Writes the fields the image holds at `base` + their offsets inside `area`,
// in address order, all but the sums. Stops at the first value that has no
// image form (those before it stay written) and names it. A field's repair
// runs on the record unless it is given as const.
template <class R, class Table>
EncodeResult PutFields(CommData& image, std::size_t base, R& record, const Table& table,
                       ImageArea area = kWholeImage) {
    EncodeResult stop;
    ForEachFieldByAddress(table, [&](const auto& f) {
        const std::size_t at = base + static_cast<std::size_t>(f.image.offset);
        if (f.image.layout == Stored::Sum || at < area.from || at > area.to) return true;
        if (!PutField(image, at, std::as_const(record), f)) {
            const auto& v = record.*f.member;
            std::string value;
            if constexpr (kIsText<std::decay_t<decltype(v)>>)
                value = v.Value();
            else
                value = std::to_string(v);
            stop = EncodeStop{{}, f.name, value, "has no place in the image"};
            return false;
        }
        if constexpr (!std::is_const_v<R>)
            if (f.repair) f.repair(record);
        return true;
    });
    return stop;
}

// The byte at `offset` as the table's sums make it, without masking.
template <class R, class Table>
int SumAt(const R& record, const Table& table, int offset) {
    int sum = 0;
    ForEachField(table, [&](const auto& f) {
        if constexpr (!kIsText<std::decay_t<decltype(record.*f.member)>>)
            if (f.image.layout == Stored::Sum && f.image.offset == offset)
                sum += f.image.transform.toImage(record.*f.member);
    });
    return sum;
}

template <class R, class Table>
void GetFields(const CommData& image, std::size_t base, R& record, const Table& table) {
    ForEachFieldByAddress(table, [&](const auto& f) {
        const std::size_t at = base + static_cast<std::size_t>(f.image.offset);
        auto& v = record.*f.member;
        using T = std::decay_t<decltype(v)>;
        if (f.image.layout == Stored::Own) {
            f.get(image, at, record);
        } else if constexpr (!kIsText<T>) {
            if (f.image.layout == Stored::Byte || f.image.layout == Stored::Sum ||
                f.image.layout == Stored::Bits) {
                const Transform& t = f.image.transform;
                const int b = (image[at] >> f.image.bit) & ((1 << f.image.width) - 1);
                v = static_cast<T>(t.fromImage ? t.fromImage(b) : b);
            } else {
                v = static_cast<T>(JoinWord(image[at], image[at + 1], OrderOf(f.image.layout)));
            }
        }
        return true;
    });
}

// Writes back the fields whose transform rewrites the image on reading.
template <class R, class Table>
void RewriteFields(CommData& image, std::size_t base, const R& record, const Table& table) {
    ForEachField(table, [&](const auto& f) {
        if (f.image.transform.rewritesImage)
            PutField(image, base + static_cast<std::size_t>(f.image.offset), record, f);
    });
}

// ---- values as the dialogs show them ----

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};

// The row of a member in its record's table.
template <auto Member, class Table>
constexpr auto FieldOf(const Table& table) {
    using M = MemberOf<decltype(Member)>;
    Field<typename M::Record, typename M::Type> found{};
    ForEachField(table, [&](const auto& f) {
        if constexpr (std::is_same_v<decltype(f.member), decltype(Member)>)
            if (f.member == Member) found = f;
    });
    return found;
}

// A Number row's value in units of its last decimal: (value + offset) x scale.
template <class R, class F>
long long ScaledValue(const F& f, const R& record) {
    return (static_cast<long long>(record.*f.member) + f.meaning.offset) * f.meaning.scale;
}

// A Number row's list in its dialog: the stored values first..last as shown.
template <class F>
ValueList NumberEntries(const F& f, int first, int last) {
    ValueList list;
    for (long long v = first; v <= last; ++v)
        list.push_back(
            {Lit(FixedPoint((v + f.meaning.offset) * f.meaning.scale, f.meaning.decimals))});
    return list;
}

// The field's value as its dialog shows it; empty for a Hidden row.
template <class R, class F>
std::string ShownField(const F& f, const R& record, const ShowContext& ctx) {
    const Meaning<R>& m = f.meaning;
    const auto& value = record.*f.member;
    if constexpr (kIsText<std::decay_t<decltype(value)>>) {
        if (m.shown == ShowAs::Text) return value.Value();
        if (m.shown == ShowAs::Own) return m.show(record, ctx);
        return {};
    } else {
        switch (m.shown) {
            case ShowAs::Number:
                return FixedPoint(ScaledValue(f, record), m.decimals);
            case ShowAs::Words: {
                const ValueList list = m.list();
                int i = m.entry ? m.entry(static_cast<int>(value)) : static_cast<int>(value);
                if (i < 0 || i >= static_cast<int>(list.size())) i = 0;
                return list.empty() ? std::to_string(static_cast<long long>(value))
                                    : ctx.words.Entry(list[static_cast<std::size_t>(i)]);
            }
            case ShowAs::Flag:
                return ctx.words.Text(value != 0 ? text::other::kOn : text::other::kOff);
            case ShowAs::Own:
                return m.show(record, ctx);
            default:
                return std::to_string(static_cast<long long>(value));
        }
    }
}

// ---- values by name ----

enum class Texts : uint8_t { ByValue, Raw };

// Calls visit(name, value) for every field: numbers as long long, texts by
// their text value or with Raw as stored.
template <class R, class Table, class Visit>
void VisitFields(const R& record, const Table& table, Visit&& visit, Texts texts = Texts::ByValue) {
    ForEachField(table, [&](const auto& f) {
        const auto& v = record.*f.member;
        if constexpr (kIsText<std::decay_t<decltype(v)>>)
            visit(f.name, texts == Texts::Raw ? v.Raw() : v.Value());
        else
            visit(f.name, static_cast<long long>(v));
    });
}

}  // namespace tevra
