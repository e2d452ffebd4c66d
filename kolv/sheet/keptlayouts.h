#pragma once
// Layouts worked out once and kept from drawing to drawing, each with what
// it depends on, so that a page does not lay out again what other pages
// laid out: the depth the texts need the pages to reach, the observation
// notes, the texts that follow each other down their columns. A layout is
// taken again only where all it depends on is as it was, and worked out
// anew where anything changed.

#include <algorithm>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "common/drawdevice.h"
#include "common/worldtransform.h"

struct ColumnBox;
struct SheetState;

// What a text measures on: the device (its kind and resolution), the font
// selected on it and its metrics, its text alignment, and the transform but
// for the depth of the page drawn.
struct TextMeasuring {
    std::type_index device = typeid(void);
    int dpiX = 0;
    int dpiY = 0;
    FontSpec font;
    DevTextMetrics metrics;
    int textAlign = 0;
    WorldTransform transform;
    bool operator==(const TextMeasuring&) const = default;
};
TextMeasuring TextMeasuringOf(SheetState& s);

// What decides where the pages' edges stand, as the page rule sees them
// (kolv/sheet/pagetexts.h): the step from page to page, the depth per page
// and the foot of the last printed page, which fixes the feet of all.
struct SheetPaging {
    int step = 0;
    int depthPerPage = 0;
    double lastFoot = 0;
    // The last foot as each page reckons it from its own top, give or take
    // the rounding of a sum of depths.
    bool operator==(const SheetPaging& other) const;
};
SheetPaging SheetPagingOf(SheetState& s);

// What the texts a column lays out down its pages depend on besides its
// rows: what they measure on, the column's box, the body type and the
// paging.
struct ColumnTextsLayout {
    TextMeasuring measuring;
    double left = 0;
    double right = 0;
    double x = 0;
    int flags = 0;
    int code = 0;
    double charWidth = 0;
    double charHeight = 0;
    SheetPaging paging;
    bool operator==(const ColumnTextsLayout&) const = default;
};
ColumnTextsLayout ColumnTextsLayoutOf(SheetState& s, const ColumnBox& box);

// At most `kept` values, each with its key, the latest last.
template <class Key, class Value>
class KeptLayouts {
public:
    explicit KeptLayouts(size_t kept) : kept_(kept) {}

    // The value kept for `key`, made by `make()` (which returns a Value)
    // where there is none; it becomes the latest, and the oldest goes where
    // there are too many. The value stays where it is while it is kept.
    template <class Make>
    Value& For(const Key& key, Make&& make) {
        auto known = std::find_if(values_.begin(), values_.end(),
                                  [&](const auto& value) { return value.first == key; });
        if (known == values_.end()) {
            if (values_.size() >= kept_) values_.erase(values_.begin());
            values_.emplace_back(key, std::make_unique<Value>(make()));
            return *values_.back().second;
        }
        std::rotate(known, known + 1, values_.end());
        return *values_.back().second;
    }

private:
    size_t kept_;
    std::vector<std::pair<Key, std::unique_ptr<Value>>> values_;
};
