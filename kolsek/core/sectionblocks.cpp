#include "kolsek/core/sectionblocks.h"

#include "common/numtext.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogimport.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/layernames.h"

SectionFigureKeep::SectionFigureKeep() = default;
SectionFigureKeep::~SectionFigureKeep() = default;
SectionFigureKeep::SectionFigureKeep(const SectionFigureKeep&) {}

SectionFigureKeep& SectionFigureKeep::operator=(const SectionFigureKeep& other) {
    if (this != &other) Forget();
    return *this;
}

void SectionFigureKeep::Forget() { data_.reset(); }

SectionFigureData& SectionFigureKeep::Data() {
    if (!data_) data_ = std::make_unique<SectionFigureData>();
    return *data_;
}

namespace {

// Whether the kept blocks were read from what the main work file is now.
bool StillCurrent(const SectionFigureData& d, const SectionState& state) {
    if (!d.made || d.mainPath != state.Work.Main || d.pageDepth != RuledDepthPerPage(state)) {
        return false;
    }
    if (state.Unwritten.Main || d.keptText) return d.keptText == state.Unwritten.Main;
    return d.stamp == StampOf(state.Work.Main);
}

// Reads the main work file's blocks as the drawing always read them: every
// line through the import of the editor's format, a "$$Z" line closing the
// block before it (the first one only opens block 0), until "$$Z END".
void ReadBlocks(SectionState& state, SectionFigureData& d) {
    std::vector<std::string> lines;
    d.read = ReadMainWorkLines(state, state.Work, lines);
    if (!d.read) return;
    SectionTransform st;
    st.DistanceScale = state.Line.DistanceScale;
    // Rows a copy holds beyond a table's bound were told when the file opened.
    const auto close = [&](int row, const LeftOutRows&) {
        SectionBlock block;
        for (int f = 1; f <= kBoringFieldCount; ++f) block.fields[f] = state.Borings.At(row, f);
        if (state.Borings.HasLog(row)) {
            // Values told as beyond reason and rows told as on no page when
            // the file opened are left out of the drawing: the rest of the
            // log draws as it would without them.
            PrepareCopyForDrawing(state.Logs, AtoI(state.Borings.At(row, 9)), d.pageDepth);
            block.depth = DrawnBoringDepth(state.Borings.At(row, 8), state.Logs, d.pageDepth);
            const FrameRow frames = LayOutFrameRow(state.Borings, row, state.System, st);
            if (frames.xr[1] - frames.xl[1] > 1.0) {
                // The embedded copy keeps an alternation as one name
                // ("砂・粘土互層"); split, its two soils are drawn side by side.
                PrepareSectionLayerNames(state.Logs);
                ComputeLayerPatterns(state.Logs.Layers, state.Logs.Layers.CountPresent(),
                                     state.GeoNames);
            }
            block.logs = std::make_unique<SectionLogTables>(state.Logs);
        }
        d.blocks.push_back(std::move(block));
    };
    ImportMainBlocks(state, lines, close);
}

}  // namespace

void ImportMainBlocks(SectionState& state, const std::vector<std::string>& lines,
                      const std::function<void(int row, const LeftOutRows& leftOut)>& closed) {
    SectionLogImporter importer(state);
    int block = -2;
    for (const std::string& text : lines) {
        if (Holds(text, "$$Z")) {
            if (block < -1 && text.size() >= 199) break;
            block += 1;
            if (block >= 0 && block <= kBoringLastRow) closed(block, importer.LeftOut());
            if (StartsWith(text, "$$Z END")) break;
        }
        importer.ImportLogLine(kLogKindCurrent, text, block + 1);
    }
}

SectionFigureData& SectionFigure(SectionState& state) {
    SectionFigureData& d = state.Figure.Data();
    if (StillCurrent(d, state)) {
        // The rows as the blocks leave them, whatever was put in the table since.
        const BoringTable& rows = state.Borings;
        for (size_t row = 0; row < d.blocks.size(); ++row) {
            const int r = static_cast<int>(row);
            for (int f = 1; f <= kBoringFieldCount; ++f) {
                const std::string& field = d.blocks[row].fields[f];
                if (rows.At(r, f) != field) state.Borings.At(r, f) = field;
            }
        }
        return d;
    }
    d = SectionFigureData{};
    state.Figure.CountRead();
    d.made = true;
    d.mainPath = state.Work.Main;
    d.keptText = state.Unwritten.Main;
    d.stamp = StampOf(state.Work.Main);
    d.pageDepth = RuledDepthPerPage(state);
    ReadBlocks(state, d);
    return d;
}

std::vector<double> BoringDepthsAsDrawn(SectionState& state) {
    SectionFigure(state);
    std::vector<double> depths;
    for (int row = 0; row <= kBoringLastRow; ++row) depths.push_back(BoringDepthAsDrawn(state, row));
    return depths;
}

double BoringDepthAsDrawn(const SectionState& state, int row) {
    const std::string& typed = state.Borings.At(row, 8);
    const SectionFigureData* d = state.Figure.Kept();
    if (d != nullptr && row >= 0 && static_cast<size_t>(row) < d->blocks.size()) {
        const SectionBlock& block = d->blocks[static_cast<size_t>(row)];
        if (block.logs && block.fields[8] == typed) return block.depth.depth;
    }
    return SectionNumber(typed);
}
