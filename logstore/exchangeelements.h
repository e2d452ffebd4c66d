#pragma once
// The elements of the boring exchange XML that the importer recognises, and
// what each one means: which group (record kind) it belongs to, its place in
// the record, and where its value goes.
//
// The table is one array of groups. Each group is preceded by a separator
// entry "dmy" (code 0), its base; positions within a group count from the
// entry after the base. Codes: -1 opens a record, -9 ends the group's
// entries, 0 is recognised but not stored, n > 0 is title item n (header
// group) or slot n of the record buffer (every other group). Element texts are
// written as the element stands in a file ("<name>%s</name>", "<name>",
// "</name>"); only the name between the first "<" and the next ">" counts.
// All texts are CP932.

#include <string>
#include <string_view>
#include <vector>

struct XmlElementEntry {
    std::string text;
    int code = 0;
};

// The whole table, built on first use.
const std::vector<XmlElementEntry>& XmlElementTable();

// Group ids that have no detection text of their own: the three templates
// of the property classes, filled with a class name before use.
inline constexpr int kXmlJudgeTableGroup = 2001;      // "<%s判定表>" ...
inline constexpr int kXmlRockJudgeTableGroup = 2002;  // "<%s判定表_判定>" ...
inline constexpr int kXmlClassDataGroup = 2003;       // "<%s>" ...

// Index of the base entry of a group: 1000 (header), 1001..1058 as the
// importer numbers them (1008 and 1009 the two penetration-test forms, 1023
// and 1024 the two water-level forms, 1021 based on the end entry of 1020),
// or one of the template ids above. -1 for an id without entries.
int XmlGroupBase(int groupId);

// The element name of an entry text: the text between the first "<" and the
// next ">", or the whole text when it holds no "<" (the separator, "END").
std::string XmlElementName(std::string_view text);

// Fills the "%s" placeholders of a template: the first `named` of them with
// `name`, the others with `filler`.
std::string FillXmlTemplate(std::string_view text, std::string_view name, int named,
                            std::string_view filler);

// The ten property-class names (index 1..10) and their group ids are entries
// 1..10 of the table.
inline constexpr int kXmlPropertyClassCount = 10;
