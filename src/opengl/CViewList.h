#pragma once
// One saved view: the world window of a view code in a drawing mode. Used for
// the previous-view list and for the last window of each standard view.

class CViewList {
public:
    CViewList() = default;

    // Saved views are not stored with documents.
    template <class Archive>
    void Serialize(Archive&)
    {
    }

    static constexpr unsigned kSchema = 0x80000000u | 1u;

    int m_nViewCode = -1;
    int m_nDrawingMode = 0;
    double m_dXMin = 0.0;
    double m_dXMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYMax = 0.0;
    double m_dZMin = 0.0;
    double m_dZMax = 0.0;
};
