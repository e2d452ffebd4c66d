#include "kolsek/core/sectionlogorder.h"

#include <memory>

#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectiontables.h"
#include "logstore/logdocument.h"
#include "logstore/recorddepths.h"

EmbeddedCopyFaults FindEmbeddedCopyFaults(const std::vector<std::string>& mainLines) {
    // The blocks are read into tables of their own, so the open section's stay as they are.
    auto scratch = std::make_unique<SectionState>();
    EmbeddedCopyFaults faults;
    ImportMainBlocks(*scratch, mainLines, [&](int row, const LeftOutRows& leftOut) {
        if (!scratch->Borings.HasLog(row)) return;
        const std::string boring =
            "柱状図 " + FormatInt(row) + " 行目 「" + TextForMessage(scratch->Borings.At(row, 3)) + "」 ";
        for (const LeftOutRows::Table& table : leftOut.Tables()) {
            AddMessageLine(faults.rowsLeftOut,
                           boring + LeftOutRowLine(table.section, table.rows, table.bound));
        }
        const SectionLogTables& logs = scratch->Logs;
        // In the order the copy holds them.
        for (const RecordTable* table :
             {&logs.Layers, &logs.Fractures, &logs.Properties, &logs.NValues, &logs.MiniRam,
              &logs.Samples, &logs.Insitu, &logs.CoreRecovery, &logs.CoreRqd, &logs.Lugeon}) {
            const std::string line = RowOutOfDepthOrder(*table);
            if (!line.empty()) AddMessageLine(faults.rowsOutOfOrder, boring + line);
        }
    });
    return faults;
}
