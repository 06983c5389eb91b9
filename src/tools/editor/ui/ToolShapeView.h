#pragma once
// "Show tool" (the editor's dialogs, the operation tree): the tool's outline
// built afresh and shown in the 'Tool shape' dialog. A tool whose outline
// cannot be built (or has no lines for its holder style and insert) says so
// in a message instead of showing an empty picture.
class CToolData;
class QWidget;

void ShowToolShape(CToolData& tool, QWidget* parent);
