#pragma once
// "Show tool" of the editor's dialogs: the tool's outline built afresh and
// shown in the 'Tool shape' dialog; nothing when the outline cannot be built.
class CToolData;
class QWidget;

void ShowToolShape(CToolData& tool, QWidget* parent);
