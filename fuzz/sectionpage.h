#pragma once
// The first page of a section drawn onto the recording device as the window
// draws it after opening the section, for the targets that end in a drawing.

#include "common/recordingdevice.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectiontables.h"

namespace fuzz {

inline void DrawFirstSectionPage(SectionState& state) {
    RecordingDevice dc{96, 96};
    SectionTransform st;
    SetSectionDevice(st, state, 96, 96);
    FigureExtent figure;
    SectionDrawContext context;
    context.Window.ScreenPageStart = state.Line.PageStartDistance;
    context.Window.ScreenTopY = -state.Line.FigureTopElevation;
    context.Figure = &figure;
    DrawSection(dc, state, st, context);
}

}  // namespace fuzz
