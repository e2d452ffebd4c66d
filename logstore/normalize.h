#pragma once
// Brings the tables to the current layout once a file has been read.
//
// The readers copy what they find unchanged; the older log kinds keep some
// values in other fields or tables, and every kind but the current log file
// leaves the composition fields of the layer names (LayerTable fields 9..11)
// unset or in their older places. The load path calls NormalizeAfterLoad on
// its staging copy after the last line, before the copy replaces the open log.
//
// Unless a step says otherwise it visits the rows from 1 while field 1 starts
// numerically, up to the table's bound. "|= bits" writes the decimal text of
// the field's integer value with those bits set.

#include "logstore/logtables.h"

// Runs the steps of `fileKind` on `tables`. A current log file (510) is left
// exactly as read; the foreign block log (2) gets only the steps common to
// every kind.
void NormalizeAfterLoad(int fileKind, LogTables& tables);

// Steps common to every kind but 510.
void NormalizeLayerNameParts(LogTables& tables);

// Steps of the older rock (480) and landslide (490) logs.
void MergePropertyColourIntoLayers(LogTables& tables);
void ShiftOldInsituFields(LogTables& tables);
void ShiftOldSampleFields(LogTables& tables);
void ConvertHoleWallRows480(LogTables& tables);
void ConvertHoleWallRows490(LogTables& tables);
void CopyWaterLevelsToDaily(LogTables& tables);
// Rows whose level (field 3) is not numeric are dropped and the rows after
// them move up: a blank depth would hide every later row. The daily table
// keeps their values.
void ConvertOldWaterLevels(LogTables& tables);
void ShiftOldDrillingFields(LogTables& tables);
void MergeHoleWallWaterIntoDrilling(LogTables& tables);
void RomanCoreShapesToAscii(LogTables& tables);

// Steps of the older soil (500) and harbour (600) logs.
void ShiftInsituFields500(LogTables& tables);
void ShiftInsituFields600(LogTables& tables);
// The older hole-wall rows are the dated depths of the drilling progress: they
// are appended as drilling rows (depth, date, date leader) after the drilling
// rows already read, which are then put in depth order. A row that no longer
// fits in the drilling table stays in the hole-wall table untouched.
void MoveHoleWallRowsToDrilling(LogTables& tables);

// Attribute flags rebuilt from which fields are filled (rows from 1 while
// field 1 is not empty).
void ComputeHoleWallFlags(LogTables& tables);
void ComputeDrillingFlags(LogTables& tables);
