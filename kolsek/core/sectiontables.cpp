/*
 * Empties, lists and looks up the tables of an open section and answers small questions about its
 * state. It works in place on the members of SectionLogTables and SectionState, without files or
 * drawing.
 */
#include "kolsek/core/sectiontables.h"

#include <cmath>

#include "common/text.h"

void SectionLogTables::Clear() {
    for (int row = 0; row <= Layers.RowBound() + 1; ++row) {
        for (int field = 1; field <= 11; ++field) Layers.At(row, field).clear();
    }
    for (RecordTable* table : {&NValues, &Samples, &Insitu, &CoreRecovery, &Lugeon, &Properties,
                               &Fractures, &WaterLevels, &MiniRam, &CoreRqd}) {
        table->Clear();
    }
}

std::array<const RecordTable*, 10> SectionLogTables::CopiedTables() const {
    return {&Layers, &Fractures, &Properties, &NValues, &MiniRam,
            &Samples, &Insitu, &CoreRecovery, &CoreRqd, &Lugeon};
}

// Must keep the order of the const overload, so that entry i names the same table in both.
std::array<RecordTable*, 10> SectionLogTables::CopiedTables() {
    return {&Layers, &Fractures, &Properties, &NValues, &MiniRam,
            &Samples, &Insitu, &CoreRecovery, &CoreRqd, &Lugeon};
}

RecordTable* SectionLogTables::ForSection(char letter) {
    for (RecordTable* table : {&Layers, &NValues, &Samples, &Insitu, &CoreRecovery, &Lugeon,
                               &Properties, &Fractures, &WaterLevels, &MiniRam, &CoreRqd}) {
        // Case matters: 'C' finds NValues and 'c' finds MiniRam.
        if (table->Section() == letter) return table;
    }
    return nullptr;
}

bool SectionState::RulerSetupDue() const {
    return std::fabs(SectionMaxElevation) <= 0.0001 && std::fabs(SectionMaxBottom) <= 0.0001;
}

void SectionState::ClearSectionData() {
    // Notes, Points and Logs keep their contents.
    Borings.ClearAll();
    Layers.Clear();
}

int RuledDepthPerPage(const SectionState& state) {
    return state.SectionDepthPerPage > 0 ? state.SectionDepthPerPage : state.Line.DepthPerPage;
}

int LastBoringRow(const BoringTable& borings) {
    int last = -1;
    for (int row = 0; row <= kBoringLastRow; ++row) {
        // A gap does not end the search: numbers in rows 0, 1 and 3 give 3.
        if (IsNumericStart(borings.At(row, 1)) > 0) last = row;
    }
    return last;
}
