#pragma once
// The pages whose drawings are kept as references beside the tests: sheets
// of the editor, pages of the section program, label pages. Each page is
// drawn into the recording device at the print resolution with the data
// shipped in the build, as the print job of its program draws it.

#include <functional>
#include <string>
#include <vector>

#include "common/pagerecord.h"

// The groups of pages, each drawn from one set-up.
enum class ReferenceGroup {
    SampleLog,        // every page of samples/sample.kvw
    ColumnsLog,       // the columns log at its table bounds, every page
    RecordColumns,    // the log of every record column, every page
    ShippedStyles,    // the sample log's first page in each of the eight shipped styles
    ExchangeFiles,    // the two real exchange files kept as fixtures, every page
    SampleSection,    // every page of samples/sample.ksw
    SectionFixture,   // every page of a section with every flag and mark position,
                      // an alternation, soundings and a sketch layer of each hatch
    Labels,           // a jar-label and a box-label page of the sample log, and a
                      // jar and a box page of every mark and text of the labels
};

inline constexpr ReferenceGroup kReferenceGroups[] = {
    ReferenceGroup::SampleLog,     ReferenceGroup::ColumnsLog,     ReferenceGroup::RecordColumns,
    ReferenceGroup::ShippedStyles, ReferenceGroup::ExchangeFiles,  ReferenceGroup::SampleSection,
    ReferenceGroup::SectionFixture, ReferenceGroup::Labels};

const char* ReferenceGroupName(ReferenceGroup group);

struct DrawnPage {
    std::string name;  // file name of its reference, without the folder
    std::string text;  // WritePageRecord of the page
};

// Draws every page of the group and hands each to `page` in order; a set-up
// that fails (a file missing from the build) is reported in `error` and draws
// nothing.
void DrawReferenceGroup(ReferenceGroup group, const std::function<void(const DrawnPage&)>& page,
                        std::string& error);

// The folder the references are kept in (tests/references/pages).
std::string ReferenceFolder();
