#pragma once
// Texts of the scale and depth-per-page dialog and of the view's scale
// command, CP932.

struct ScaleDepthTexts {
    const char* caption;
    const char* horizontalScale;
    const char* depthScale;
    const char* scaleNote;  // the usual range, beside both scales
    const char* depthPartOnly;
    const char* paperLength;
    const char* largestDepth;
    const char* perPageUnit;
    const char* freeNoteHeight;
    const char* startDepth;
    const char* depthPerPage;
    const char* overlap;
};
extern const ScaleDepthTexts kScaleDepthTexts;

// No length is left for the depth part of a page.
extern const char* const kTextNoDrawLength;
// %d: the depth per page (m) that fits the paper.
extern const char* const kTextDepthPerPageFits;
