#pragma once
// The texts of the section program's boring detail dialogs and of its layer
// and point sketch editors. Every text is CP932.

// The three detail dialogs (templates 132, 149 and 151).
struct DetailDialogTexts {
    const char* logCaption;
    const char* swedishCaption;
    const char* coneCaption;
    const char* frameGroup;
    const char* frameRadios[5];  // pattern column, rock class, graph 1, graph 2, end
    const char* graphs[2];
    const char* reversed;
    const char* curves;
    const char* maxima;
    const char* gridLines;
    const char* gridNote;
    const char* scaleLines[2];
    const char* from;
    const char* to;
    const char* step;
    const char* curveRadios[6];
    const char* flagGroup;
    const char* sampleGroup;
    const char* insituGroup;
    const char* waterGroup;
    const char* positions[8];  // left and right of the four frames
    const char* notPrinted;
    const char* insideGraphs[2];
    const char* waterDistance;
    const char* waterWidth;
    const char* items;
    const char* logExamples[2];
    const char* example;
    const char* swedishExamples[3];
    const char* coneExample;
    const char* sectionWide;
    const char* overMax;
    const char* invalidGroup;
    const char* useNextValid;
    const char* skip;
    const char* plotGroup;
    const char* atDepth;
    const char* midway;
    const char* coneGroup;
    const char* coneShift;
    const char* coneNote;
};
extern const DetailDialogTexts kDetailTexts;

// The layer sketch editor (template 139).
struct LayerSketchTexts {
    const char* caption;
    const char* no;
    const char* outline;
    const char* colour;
    const char* hatch;
    const char* line;
    const char* write;
    const char* remove;
    const char* refresh;
    const char* up;
    const char* down;
};
extern const LayerSketchTexts kLayerSketchTexts;

// The point sketch editor (template 140).
struct PointSketchTexts {
    const char* caption;
    const char* add;
    const char* at;  // after the number: "at"
    const char* insert;
    const char* move;
    const char* remove;
};
extern const PointSketchTexts kPointSketchTexts;
