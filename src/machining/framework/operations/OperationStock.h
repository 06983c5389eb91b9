#pragma once
// The stock between the operations of a sequence: the user's blank before
// the first, the machined shape each operation leaves after it. A
// generation is handed the stock in front of its item; the drawing's blank
// is only where a sequence starts.
#include <memory>

class CContour;
class CEntityList;
class COperationList;
struct CToolpathContext;

// The stock a generation starts from: the context's, else the drawing's
// blank; null when there is none.
const CContour* GenerationStock(const CToolpathContext& context);
// The stock as the user drew it: the blank's reserved copy, else the
// drawing's blank; null when the drawing has none.
const CContour* UserStock(CEntityList& drawing);
// The stock in front of item `id` (APPEND: behind the last operation): the
// machined shape of the last machining operation before it, else the
// user's stock; null when there is none.
const CContour* StockBefore(const COperationList& list, CEntityList& drawing, int id);
// The same stock as the drawing's blank carries it into a generation (in
// the Blank layer's colours); none when the drawing has no blank contour.
std::unique_ptr<CContour> StockCopyBefore(const COperationList& list, CEntityList& drawing, int id);
