#pragma once
// A drawn page as text: one record of the recording device a line, in the
// order drawn, so that a page can be kept beside the tests and compared after
// a change, and read back to be looked at.
//
// The first line names the page: "page WIDTH HEIGHT DPI" (device pixels).
// Then one line a record, in the order drawn, its kind letter first:
//
//   L x1,y1 x2,y2                      line
//   D x1,y1 x2,y2 dash,gap             dashed line, the whole line
//   P x,y x,y ...                      polyline
//   R l,t,r,b                          rectangle
//   E l,t,r,b                          ellipse
//   A l,t,r,b start sweep              arc, degrees with two decimals
//   G x,y x,y ...                      polygon
//   I l,t,r,b sl,st,sr,sb WxH op hash  image: place, source, size, copy/and, pixel hash
//   T x,y "text"                       text at its reference point
//   W l,t,r,b format result "text" x,y ...   text in a rectangle, where its lines went
//   C l,t,r,b                          clip now in force
//   N                                  no clip
//
// What the records draw with is given by a line of its own before the first
// record that draws with something else, and holds for the records after it:
//
//   p style/width/color                pen of L D P R E A G
//   b - | s/color | hN/color           brush of R E G: hollow, solid, hatch N
//   f height/escapement/underline "face"   font of T W
//   k color                            text colour of T W
//   a align                            text alignment of T
//   B 0|1                              background: 1 transparent (a device starts opaque)
//
// color is the device value 0xBBGGRR as six hex digits. Texts are UTF-8 in
// double quotes, with \" \\ and \xNN for control bytes. Nothing depends on the
// machine: no addresses, no locale, angles rounded as above.

#include <string>
#include <string_view>
#include <vector>

#include "common/recordingdevice.h"

struct PageRecordHeader {
    int width = 0;   // device pixels
    int height = 0;
    int dpi = 0;
};

// The page as text, ending in a line end.
std::string WritePageRecord(const PageRecordHeader& header, const std::vector<DrawRecord>& records);

// One record as its line (without the line end), without the state lines
// of its pen, brush, font and background.
std::string PageRecordLine(const DrawRecord& record);

// Reads a page written by WritePageRecord; false, with the line and what is
// wrong in `error`, when the text is not such a page.
bool ReadPageRecord(std::string_view text, PageRecordHeader& header,
                    std::vector<DrawRecord>& records, std::string& error);

// Empty when the two pages are the same; otherwise a report that names the
// page, the first line where they part, and the differing records around it
// with what they draw on each side.
std::string ComparePageRecords(std::string_view page, std::string_view expected,
                               std::string_view actual);
