#pragma once
// What the reference pages share between the files that draw them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/drawdevice.h"
#include "common/pagerecord.h"
#include "tests/references/referencepages.h"

class LabelSetup;
enum LabelKind : int;
class MessageSink;
struct LabelDocument;
struct SectionState;

// Every page at the resolution of the PDF jobs, so that a mark that moves by
// a tenth of a millimetre moves in the record.
inline constexpr int kReferenceDpi = 600;

PageRecordHeader PageOfMm(double widthMm, double heightMm);
std::filesystem::path SourcePath(const char* relative);

using PageOut = std::function<void(const DrawnPage&)>;

// The editor's sheets (referencesheets.cpp).
void SampleLogPages(const PageOut& out, std::string& error);
void ColumnsLogPages(const PageOut& out, std::string& error);
void RecordColumnsPages(const PageOut& out, std::string& error);
void ShippedStylePages(const PageOut& out, std::string& error);
void ExchangePages(const PageOut& out, std::string& error);

// A pattern bitmap without a file: 16 x 16 pixels of diagonal stripes whose
// spacing follows the file's name, so that each pattern shows its own.
std::optional<DevImage> StripeBitmap(const std::filesystem::path& file);

// Writes the section fixture (referencesection.cpp) with the logs it places
// into `folder`; `file` is the section file.
bool WriteSectionFixture(const std::filesystem::path& folder, std::filesystem::path& file,
                         std::string& error);
// Every option of the section's drawing that the shipped settings and the
// fixture's settings line leave at one value set to another.
void SetOtherSectionOptions(SectionState& state);

// A jar and a box page of the label fixture (referencelabels.cpp).
void LabelFixturePages(const PageOut& out, std::string& error);
// Page `page` of the labels of `kind`, as printed on A4.
DrawnPage PrintedLabelPage(const LabelSetup& setup, const LabelDocument& document, LabelKind kind,
                           int page, MessageSink& sink, const std::string& name);
