/*
 * Turns a list of drawing records into a line-based text, reads that text back, and reports in
 * words where two such texts differ. The first line holds the page's size and dpi; after it come
 * state lines (pen, brush, font, colours, alignment, background) and record lines, which are drawn
 * with the state set before them. The writer puts out a state line only when a record needs a
 * value other than the last one written, so lines have meaning only in order. The comparison works
 * on the raw lines and replays the state lines to describe what each differing line draws.
 */
#include "common/pagerecord.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/cp932.h"
#include "common/numtext.h"

namespace {

// Formats one short piece and appends it. snprintf returns the length the whole text would have,
// not what fitted, so a piece must stay below 64 characters; four ints with their commas and the
// leading blank need at most 48.
void Append(std::string& out, const char* format, auto... values) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    out.append(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

void Point(std::string& out, DevPoint p) { Append(out, " %d,%d", p.x, p.y); }

void Rect(std::string& out, const DevRect& r) {
    Append(out, " %d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
}

void Pen(std::string& out, const DevPen& pen) {
    // The colour is written as its plain hex value, so a DevColor of 0x0000ff becomes "0000ff"
    // here, while ColourWords shows the same colour as "#ff0000".
    Append(out, " %d/%d/%06x", pen.style, pen.width, static_cast<unsigned>(pen.color));
}

// Gives "-" for a hollow brush, "s/0000ff" for a solid one and "h3/0000ff" for hatch 3. ReadBrush
// tells them apart by the first character, so the two must change together.
void Brush(std::string& out, const DevBrush& brush) {
    if (brush.hollow) {
        out += " -";
    } else if (brush.hatch == kHatchSolid) {
        Append(out, " s/%06x", static_cast<unsigned>(brush.color));
    } else {
        Append(out, " h%d/%06x", brush.hatch, static_cast<unsigned>(brush.color));
    }
}

// Writes a text as one quoted UTF-8 token. Blanks may stand inside it because Tokenize ends a
// quoted token only at an unescaped quote.
void Quoted(std::string& out, std::string_view cp932) {
    out += " \"";
    for (const char ch : Cp932ToUtf8(cp932)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte == 0x7f) {
            // A line break in a text must not end the record's line, so control bytes are written
            // as an escape: byte 10 becomes \x0a. Two digits are written each time, which is the
            // length Tokenize expects.
            Append(out, "\\x%02x", static_cast<unsigned>(byte));
        } else {
            out += ch;
        }
    }
    out += '"';
}

void Font(std::string& out, const FontSpec& font) {
    Append(out, " %d/%d/%d", font.height, font.escapement, font.underline ? 1 : 0);
    Quoted(out, font.face);
}

// Angles come from floating arithmetic; two decimals hide the last bits that
// may differ between machines.
void Degrees(std::string& out, double degrees) {
    double rounded = std::round(degrees * 100.0) / 100.0;
    // An angle of -0.004 rounds to negative zero, which compares equal to 0; the assignment drops
    // its sign, so that it prints like a true zero.
    if (rounded == 0) rounded = 0;  // no "-0.00"
    Append(out, " %.2f", rounded);
}

void Points(std::string& out, const std::vector<DevPoint>& points) {
    for (const DevPoint& p : points) Point(out, p);
}

// --- reading -----------------------------------------------------------------

// The tokens of a line: runs without spaces, or quoted texts (their content
// unescaped, still UTF-8, marked by `quoted`).
struct Token {
    std::string text;
    bool quoted = false;
};

// Appends to `tokens` without clearing it, so a caller that reuses the vector clears it first.
// Returns false when a quoted text is not closed or an escape is cut short; tokens found up to
// then stay in the vector.
bool Tokenize(std::string_view line, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        // The token is added before its text is read, so an empty quoted text still counts as a
        // token and the token counts checked later hold.
        Token& t = tokens.emplace_back();
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ') t.text += line[i++];
            continue;
        }
        t.quoted = true;
        ++i;
        for (;;) {
            if (i >= line.size()) return false;
            const char ch = line[i++];
            if (ch == '"') break;
            if (ch != '\\') {
                t.text += ch;
                continue;
            }
            if (i >= line.size()) return false;
            const char next = line[i++];
            if (next == 'x') {
                if (i + 2 > line.size()) return false;
                const std::string hex(line.substr(i, 2));
                char* end = nullptr;
                const long value = std::strtol(hex.c_str(), &end, 16);
                // strtol must have used both characters: "4g" stops after the first and is
                // refused.
                if (end != hex.c_str() + 2) return false;
                t.text += static_cast<char>(value);
                i += 2;
            } else {
                // Any character other than x after a backslash stands for itself. This undoes the
                // escaped quote and backslash of Quoted; a backslash followed by a real x was
                // written with two backslashes and so is not taken for a hex escape.
                t.text += next;
            }
        }
    }
    return true;
}

// Integers separated by `sep`, exactly `count` of them.
bool Ints(const Token& t, char sep, int count, int* out) {
    if (t.quoted) return false;
    const char* p = t.text.c_str();
    for (int k = 0; k < count; ++k) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) return false;
        out[k] = static_cast<int>(v);
        if (k + 1 < count) {
            if (*end != sep) return false;
            p = end + 1;
        } else if (*end != '\0') {
            return false;
        }
    }
    return true;
}

// Reads a hex number that must run to the end of the string; an empty string fails. Image hashes
// are read through it too, so their type has to be the same as DevColor.
bool Hex(const char* p, DevColor& color) {
    char* end = nullptr;
    color = static_cast<DevColor>(std::strtoul(p, &end, 16));
    return end != p && *end == '\0';
}

bool ReadPoint(const Token& t, DevPoint& p) {
    int v[2];
    if (!Ints(t, ',', 2, v)) return false;
    p = DevPoint{v[0], v[1]};
    return true;
}

bool ReadRect(const Token& t, DevRect& r) {
    int v[4];
    if (!Ints(t, ',', 4, v)) return false;
    r = DevRect{v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadPen(const Token& t, DevPen& pen) {
    if (t.quoted) return false;
    // Finds the slash before the colour: in "0/1/0000ff" it is at index 3, leaving "0/1" for Ints
    // and "0000ff" for Hex. Without any slash the inner find gives npos, adding 1 wraps to 0, and
    // the outer search finds nothing either, so the token is refused.
    const size_t second = t.text.find('/', t.text.find('/') + 1);
    if (second == std::string::npos) return false;
    int v[2];
    if (!Ints(Token{t.text.substr(0, second)}, '/', 2, v)) return false;
    pen.style = v[0];
    pen.width = v[1];
    return Hex(t.text.c_str() + second + 1, pen.color);
}

bool ReadBrush(const Token& t, DevBrush& brush) {
    if (t.quoted) return false;
    // Starting from the default brush keeps nothing of the brush before. The "-" form returns that
    // default as it is, so it matches what Brush wrote only while a default DevBrush is hollow.
    brush = DevBrush{};
    if (t.text == "-") return true;
    const size_t slash = t.text.find('/');
    if (slash == std::string::npos) return false;
    brush.hollow = false;
    if (t.text[0] == 's' && slash == 1) {
        brush.hatch = kHatchSolid;
    } else if (t.text[0] == 'h') {
        int v[1];
        // For "h12/0000ff" the slash is at index 3, so the two characters after the h are read as
        // hatch 12. With "h/0000ff" nothing is left to read and Ints fails.
        if (!Ints(Token{t.text.substr(1, slash - 1)}, ',', 1, v)) return false;
        brush.hatch = v[0];
    } else {
        return false;
    }
    return Hex(t.text.c_str() + slash + 1, brush.color);
}

// A font takes two tokens, such as -12/0/1 and the face name. The face must be quoted, since it
// may contain blanks or be empty.
bool ReadFont(const Token& sizes, const Token& face, FontSpec& font) {
    int v[3];
    if (!Ints(sizes, '/', 3, v) || !face.quoted) return false;
    font.height = v[0];
    font.escapement = v[1];
    font.underline = v[2] != 0;
    font.face = Utf8ToCp932(face.text);
    return true;
}

bool ReadDegrees(const Token& t, double& degrees) {
    if (t.quoted) return false;
    char* end = nullptr;
    degrees = std::strtod(t.text.c_str(), &end);  // only "-", digits and "."
    return end != t.text.c_str() && *end == '\0';
}

// Reads all tokens from index `from` on as points, so it suits only records whose points come
// last. On failure `points` keeps an extra entry for the bad token; the callers give up the whole
// record then.
bool ReadPoints(const std::vector<Token>& tokens, size_t from, std::vector<DevPoint>& points) {
    for (size_t i = from; i < tokens.size(); ++i) {
        if (!ReadPoint(tokens[i], points.emplace_back())) return false;
    }
    return true;
}

// What the state lines have set so far.
struct ReadState {
    DevPen pen;
    DevBrush brush;
    FontSpec font;
    DevColor colour = 0;
    int align = 0;
    // Has to start as false: WritePageRecord takes "B 0" as already in force and writes no line
    // for a page that begins opaque.
    bool transparent = false;
};

// A state line changes `st`; false when the line is none.
bool ReadStateLine(const std::vector<Token>& t, ReadState& st) {
    // False means either an unknown key or a bad value, and ReadRecord then gets the same tokens.
    // It refuses them as well, because no record letter is also a state key. A bad value may leave
    // `st` partly changed.
    if (t.empty() || t[0].quoted) return false;
    const std::string& key = t[0].text;
    const size_t n = t.size();
    int v[1];
    if (key == "p") return n == 2 && ReadPen(t[1], st.pen);
    if (key == "b") return n == 2 && ReadBrush(t[1], st.brush);
    if (key == "f") return n == 3 && ReadFont(t[1], t[2], st.font);
    if (key == "k") return n == 2 && !t[1].quoted && Hex(t[1].text.c_str(), st.colour);
    if (key == "a" && n == 2 && Ints(t[1], ',', 1, v)) {
        st.align = v[0];
        return true;
    }
    // The capital B keeps the background apart from the brush, whose key is b.
    if (key == "B" && n == 2 && (t[1].text == "0" || t[1].text == "1")) {
        st.transparent = t[1].text == "1";
        return true;
    }
    return false;
}

// A record line, drawn with the state in force.
bool ReadRecord(const std::vector<Token>& t, const ReadState& st, DrawRecord& r) {
    // An empty line has no tokens and is no state line either, so it ends the reading of a page as
    // an error.
    if (t.empty() || t[0].quoted || t[0].text.size() != 1) return false;
    const size_t n = t.size();
    // Pen, brush and background are copied into every record, also into kinds that do not use
    // them. A text read back therefore holds the pen in force at that place, which need not be the
    // pen it was recorded with.
    r.pen = st.pen;
    r.brush = st.brush;
    r.transparent = st.transparent;
    switch (t[0].text[0]) {
        case 'L':
            r.kind = RecordKind::Line;
            // ReadPoint writes into existing entries, so both points must be there before the
            // return line fills them.
            r.points.resize(2);
            return n == 3 && ReadPoint(t[1], r.points[0]) && ReadPoint(t[2], r.points[1]);
        case 'D': {
            r.kind = RecordKind::DashedLine;
            r.points.resize(2);
            int v[2];
            // The token count is checked first because t[3] exists only in a line of four tokens.
            // "D 0,0 100,0 4,2" gives dash 4 and gap 2.
            if (n != 4 || !Ints(t[3], ',', 2, v)) return false;
            r.dash = v[0];
            r.gap = v[1];
            return ReadPoint(t[1], r.points[0]) && ReadPoint(t[2], r.points[1]);
        }
        case 'P':
            r.kind = RecordKind::Polyline;
            return n >= 2 && ReadPoints(t, 1, r.points);
        case 'R':
        case 'E':
            r.kind = t[0].text[0] == 'R' ? RecordKind::Rectangle : RecordKind::Ellipse;
            return n == 2 && ReadRect(t[1], r.rect);
        case 'A':
            r.kind = RecordKind::Arc;
            return n == 4 && ReadRect(t[1], r.rect) && ReadDegrees(t[2], r.startDegrees) &&
                   ReadDegrees(t[3], r.sweepDegrees);
        case 'G':
            r.kind = RecordKind::Polygon;
            return n >= 2 && ReadPoints(t, 1, r.points);
        case 'I': {
            r.kind = RecordKind::Image;
            int size[2];
            // An image is kept as target, source, size, raster operation and hash, as in "I
            // 0,0,50,50 0,0,100,100 100x100 copy 0000002a". The pixels are not in the record, so a
            // changed picture of the same size shows only in its hash.
            if (n != 6 || !ReadRect(t[1], r.rect) || !ReadRect(t[2], r.source) ||
                !Ints(t[3], 'x', 2, size) || (t[4].text != "copy" && t[4].text != "and")) {
                return false;
            }
            r.imageWidth = size[0];
            r.imageHeight = size[1];
            r.rasterOp = t[4].text == "and" ? RasterOp::And : RasterOp::Copy;
            return Hex(t[5].text.c_str(), r.imageHash);
        }
        case 'T':
            r.kind = RecordKind::Text;
            r.points.resize(1);
            r.font = st.font;
            r.textColor = st.colour;
            r.align = st.align;
            // back() is valid here because `t` is known not to be empty; whether that token really
            // is the quoted text is checked in the return line.
            r.text = Utf8ToCp932(t.back().text);
            return n == 3 && t[2].quoted && ReadPoint(t[1], r.points[0]);
        case 'W': {
            r.kind = RecordKind::TextInRect;
            r.font = st.font;
            r.textColor = st.colour;
            int format[1];
            int result[1];
            if (n < 5 || !t[4].quoted || !ReadRect(t[1], r.rect) || !Ints(t[2], ',', 1, format) ||
                !Ints(t[3], ',', 1, result)) {
                return false;
            }
            r.format = format[0];
            r.result = result[0];
            r.text = Utf8ToCp932(t[4].text);
            // Whatever follows the text is the position of one laid-out line each, so `W
            // 0,0,200,40 1 32 "ab" 10,4 10,20` has two lines. Only x and y are recorded; the rest
            // of each TextLine stays empty.
            for (size_t i = 5; i < n; ++i) {
                DevPoint p;
                if (!ReadPoint(t[i], p)) return false;
                r.lines.push_back(TextLine{p.x, p.y, {}});
            }
            return true;
        }
        case 'C':
            r.kind = RecordKind::Clip;
            return n == 2 && ReadRect(t[1], r.rect);
        case 'N':
            r.kind = RecordKind::ResetClip;
            return n == 1;
        default:
            return false;
    }
}

// Decides for which kinds WritePageRecord puts out a pen line. A kind that draws with the pen but
// is missing here would be read back with whatever pen an earlier record left in force.
bool UsesPen(RecordKind kind) {
    switch (kind) {
        case RecordKind::Line:
        case RecordKind::DashedLine:
        case RecordKind::Polyline:
        case RecordKind::Rectangle:
        case RecordKind::Ellipse:
        case RecordKind::Arc:
        case RecordKind::Polygon:
            return true;
        default:
            return false;
    }
}

bool UsesBrush(RecordKind kind) {
    return kind == RecordKind::Rectangle || kind == RecordKind::Ellipse ||
           kind == RecordKind::Polygon;
}

// A final line break adds no empty line, but empty lines in between are kept, so index i is line i
// + 1 of the text. The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Prints the lowest byte first: 0x0000ff becomes "#ff0000".
std::string ColourWords(DevColor c) {
    return StrPrintf("#%02x%02x%02x", static_cast<unsigned>(c & 0xff),
                     static_cast<unsigned>((c >> 8) & 0xff), static_cast<unsigned>((c >> 16) & 0xff));
}

std::string PenWords(const DevPen& pen) {
    static const char* const kStyles[] = {"solid", "dashed", "dotted", "dash-dot",
                                          "dash-dot-dot", "no", "inside-frame"};
    // The style may come from a text being read and can be any int, so it is checked before it
    // indexes the seven names.
    const char* style = pen.style >= 0 && pen.style <= 6 ? kStyles[pen.style] : "unknown";
    return StrPrintf("%s pen %d px %s", style, pen.width, ColourWords(pen.color).c_str());
}

std::string BrushWords(const DevBrush& brush) {
    if (brush.hollow) return "no fill";
    if (brush.hatch == kHatchSolid) return "filled " + ColourWords(brush.color);
    return StrPrintf("hatch %d ", brush.hatch) + ColourWords(brush.color);
}

std::string PointWords(DevPoint p) { return StrPrintf("(%d,%d)", p.x, p.y); }

std::string RectWords(const DevRect& r) {
    return StrPrintf("(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
}

std::string FontWords(const FontSpec& f) {
    return StrPrintf("font %d/%d%s ", f.height, f.escapement, f.underline ? " underlined" : "") +
           Cp932ToUtf8(f.face);
}

std::string PointsWords(const std::vector<DevPoint>& points) {
    std::string words = StrPrintf("%zu points from ", points.size());
    // front and back must not be called on an empty list, so a list without points gets only its
    // count.
    if (!points.empty()) words += PointWords(points.front()) + " to " + PointWords(points.back());
    return words;
}

}  // namespace

// Gives the record's own line, without a line break and without the pen, brush, font or alignment
// it depends on; WritePageRecord adds those. A new kind needs a letter here, the matching case in
// ReadRecord and words in Describe.
std::string PageRecordLine(const DrawRecord& r) {
    std::string out;
    switch (r.kind) {
        case RecordKind::Line:
            out = "L";
            Points(out, r.points);
            break;
        case RecordKind::DashedLine:
            out = "D";
            Points(out, r.points);
            Append(out, " %d,%d", r.dash, r.gap);
            break;
        case RecordKind::Polyline:
            out = "P";
            Points(out, r.points);
            break;
        case RecordKind::Rectangle:
        case RecordKind::Ellipse:
            out = r.kind == RecordKind::Rectangle ? "R" : "E";
            Rect(out, r.rect);
            break;
        case RecordKind::Arc:
            out = "A";
            Rect(out, r.rect);
            Degrees(out, r.startDegrees);
            Degrees(out, r.sweepDegrees);
            break;
        case RecordKind::Polygon:
            out = "G";
            Points(out, r.points);
            break;
        case RecordKind::Image:
            out = "I";
            Rect(out, r.rect);
            Rect(out, r.source);
            Append(out, " %dx%d %s %08x", r.imageWidth, r.imageHeight,
                   r.rasterOp == RasterOp::And ? "and" : "copy", static_cast<unsigned>(r.imageHash));
            break;
        case RecordKind::Text:
            out = "T";
            Points(out, r.points);
            Quoted(out, r.text);
            break;
        case RecordKind::TextInRect:
            out = "W";
            Rect(out, r.rect);
            Append(out, " %d %d", r.format, r.result);
            Quoted(out, r.text);
            // The line positions come last because their number varies; the reader takes every
            // token after the text as one.
            for (const TextLine& line : r.lines) Point(out, DevPoint{line.x, line.y});
            break;
        case RecordKind::Clip:
            out = "C";
            Rect(out, r.rect);
            break;
        case RecordKind::ResetClip:
            out = "N";
            break;
    }
    return out;
}

std::string WritePageRecord(const PageRecordHeader& header, const std::vector<DrawRecord>& records) {
    std::string out;
    out.reserve(records.size() * 24 + 32);
    Append(out, "page %d %d %d\n", header.width, header.height, header.dpi);
    // The state lines, each written when a record needs another than the last.
    std::string pen;
    // These start empty, which equals no written state line, so the first record that needs a
    // brush, font, colour or alignment puts its line out.
    std::string brush;
    std::string font;
    std::string colour;
    std::string align;
    std::string background = "B 0";
    std::string line;
    // Compares states in their written form, so values that print alike need no new line. Three
    // lines drawn with one pen give one p line followed by three L lines.
    auto state = [&out](std::string& current, const std::string& wanted) {
        if (current == wanted) return;
        current = wanted;
        out += wanted;
        out += '\n';
    };
    for (const DrawRecord& r : records) {
        // The background shapes the gaps of styled pens, hatches and texts; a
        // change of it is kept wherever it happens.
        state(background, r.transparent ? "B 1" : "B 0");
        // The pen is looked at only for kinds that use it. A text recorded with another pen
        // between two lines thus causes no p line, and the second line still finds the right pen
        // in force.
        if (UsesPen(r.kind)) {
            line = "p";
            Pen(line, r.pen);
            state(pen, line);
        }
        if (UsesBrush(r.kind)) {
            line = "b";
            Brush(line, r.brush);
            state(brush, line);
        }
        if (r.kind == RecordKind::Text || r.kind == RecordKind::TextInRect) {
            line = "f";
            Font(line, r.font);
            state(font, line);
            line = "k";
            Append(line, " %06x", static_cast<unsigned>(r.textColor));
            state(colour, line);
        }
        // Only Text records carry the alignment; ReadRecord likewise sets it for T and not for W.
        if (r.kind == RecordKind::Text) state(align, StrPrintf("a %d", r.align));
        out += PageRecordLine(r);
        out += '\n';
    }
    return out;
}

bool ReadPageRecord(std::string_view text, PageRecordHeader& header,
                    std::vector<DrawRecord>& records, std::string& error) {
    // Old records are dropped even if reading fails. After a failure `records` holds those read
    // before the bad line, and `error` names that line; on success `error` is left as it was.
    records.clear();
    const std::vector<std::string_view> lines = Lines(text);
    int head[3];
    std::vector<Token> tokens;
    // The order of these tests matters: lines[0] is touched only when there is a line, and the
    // tokens only when there are four of them.
    if (lines.empty() || !Tokenize(lines[0], tokens) || tokens.size() != 4 ||
        tokens[0].text != "page" || !Ints(tokens[1], ',', 1, &head[0]) ||
        !Ints(tokens[2], ',', 1, &head[1]) || !Ints(tokens[3], ',', 1, &head[2])) {
        error = "line 1: not a page record";
        return false;
    }
    header = PageRecordHeader{head[0], head[1], head[2]};
    ReadState st;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Tokenize appends, so without this the tokens of the line before would come first.
        tokens.clear();
        const bool tokenized = Tokenize(lines[i], tokens);
        if (tokenized && ReadStateLine(tokens, st)) continue;
        // A fresh record for each line, so that no points or text lines of the record before are
        // carried over.
        DrawRecord r;
        if (!tokenized || !ReadRecord(tokens, st, r)) {
            error = StrPrintf("line %zu: ", i + 1) + std::string(lines[i]);
            return false;
        }
        records.push_back(std::move(r));
    }
    return true;
}

namespace {

// What a line draws in words, with the state in force before it; the state
// follows the line.
std::string Describe(std::string_view line, ReadState& st) {
    std::vector<Token> t;
    // A line that cannot be read is returned as it stands, so a report can still be made for a
    // damaged text.
    if (!Tokenize(line, t)) return std::string(line);
    if (ReadStateLine(t, st)) {
        // The first character is enough, since ReadStateLine accepts only keys of one letter; the
        // default case is the background's B.
        switch (t[0].text[0]) {
            case 'p': return "pen from here on: " + PenWords(st.pen);
            case 'b': return "brush from here on: " + BrushWords(st.brush);
            case 'f': return "font from here on: " + FontWords(st.font);
            case 'k': return "text colour from here on: " + ColourWords(st.colour);
            case 'a': return StrPrintf("text alignment from here on: %d", st.align);
            default:
                return st.transparent ? "background transparent from here on"
                                      : "background opaque from here on";
        }
    }
    DrawRecord r;
    // The page header ends up here too when it is among the differing lines, as it is neither a
    // state nor a record line.
    if (!ReadRecord(t, st, r)) return std::string(line);
    switch (r.kind) {
        case RecordKind::Line:
            return "line from " + PointWords(r.points[0]) + " to " + PointWords(r.points[1]) +
                   ", " + PenWords(r.pen);
        case RecordKind::DashedLine:
            return "dashed line from " + PointWords(r.points[0]) + " to " +
                   PointWords(r.points[1]) + StrPrintf(", dash %d gap %d, ", r.dash, r.gap) +
                   PenWords(r.pen);
        case RecordKind::Polyline:
            return "polyline of " + PointsWords(r.points) + ", " + PenWords(r.pen);
        case RecordKind::Rectangle:
            return "rectangle " + RectWords(r.rect) + ", " + PenWords(r.pen) + ", " +
                   BrushWords(r.brush);
        case RecordKind::Ellipse:
            return "ellipse in " + RectWords(r.rect) + ", " + PenWords(r.pen) + ", " +
                   BrushWords(r.brush);
        case RecordKind::Arc:
            return "arc of the ellipse in " + RectWords(r.rect) +
                   StrPrintf(" from %.2f deg over %.2f deg, ", r.startDegrees, r.sweepDegrees) +
                   PenWords(r.pen);
        case RecordKind::Polygon:
            return "polygon of " + PointsWords(r.points) + ", " + PenWords(r.pen) + ", " +
                   BrushWords(r.brush);
        case RecordKind::Image:
            return StrPrintf("image %dx%d into ", r.imageWidth, r.imageHeight) +
                   RectWords(r.rect) + (r.rasterOp == RasterOp::And ? " (and)" : "");
        case RecordKind::Text:
            return "text \"" + Cp932ToUtf8(r.text) + "\" at " + PointWords(r.points[0]) +
                   StrPrintf(", align %d, ", r.align) + FontWords(r.font) + ", colour " +
                   ColourWords(r.textColor);
        case RecordKind::TextInRect:
            return "text \"" + Cp932ToUtf8(r.text) + "\" in " + RectWords(r.rect) +
                   StrPrintf(", format %d, ", r.format) + FontWords(r.font) + ", colour " +
                   ColourWords(r.textColor);
        case RecordKind::Clip:
            return "clip to " + RectWords(r.rect);
        case RecordKind::ResetClip:
            return "clip removed";
    }
    return std::string(line);
}

}  // namespace

// Returns an empty string for equal texts, otherwise a report of several lines. Neither text has
// to be a readable page record.
std::string ComparePageRecords(std::string_view page, std::string_view expected,
                               std::string_view actual) {
    if (expected == actual) return {};
    const std::vector<std::string_view> a = Lines(expected);
    const std::vector<std::string_view> b = Lines(actual);
    size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
    // The end of the change: the first line from which both sides agree again
    // to their ends, which tells an inserted or removed record from a changed one.
    size_t tailA = a.size();
    size_t tailB = b.size();
    // Going no further back than `first` keeps the common end from overlapping the common start.
    // Take lines h, A, B, C against h, A, X, B, C: `first` is 2, and walking back over C and B
    // leaves tailA 2 and tailB 3, so the drawing has one line more, X.
    while (tailA > first && tailB > first && a[tailA - 1] == b[tailB - 1]) {
        --tailA;
        --tailB;
    }
    std::string report = std::string(page) +
                         StrPrintf(": drawn differently from line %zu on (the reference has %zu "
                                   "lines, the drawing %zu; lines %zu to %zu of the reference "
                                   "stand for %zu to %zu of the drawing)\n",
                                   first + 1, a.size(), b.size(), first + 1, tailA, first + 1,
                                   tailB);
    constexpr size_t kShown = 4;
    auto show = [&](const char* side, const std::vector<std::string_view>& lines, size_t end) {
        // The pen, brush and font in force come from the lines before.
        ReadState st;
        for (size_t i = 1; i < first; ++i) Describe(lines[i], st);
        for (size_t i = first; i < end && i < first + kShown; ++i) {
            // Describe also moves `st` on, so a changed pen line shown here already counts for the
            // record shown after it.
            report += StrPrintf("  %s line %zu: ", side, i + 1) + std::string(lines[i]) + "\n" +
                      "      draws " + Describe(lines[i], st) + "\n";
        }
        if (end > first + kShown) {
            report += StrPrintf("  %s ... %zu more\n", side, end - first - kShown);
        }
        if (end == first) report += StrPrintf("  %s: nothing here\n", side);
    };
    show("reference", a, tailA);
    // The two blanks make this name as wide as "reference", so the lines of both sides stand in
    // the same columns.
    show("drawing  ", b, tailB);
    return report;
}
