#pragma once
// A static text turned into a link: underlined in the link colour, the hover
// colour under the pointer with a hand cursor and the target as its tip; a
// click opens the target and shows the text in the visited colour.
#include <QLabel>

#include <functional>
#include <string>

class CLinkLabel : public QLabel {
public:
    explicit CLinkLabel(QWidget* parent = nullptr);

    // Takes over the text and the target (each stands in for the other when
    // empty), sets the link font and fits the control to its text.
    void PreSubclassWindow();

    void SetTarget(const std::string& target);
    const std::string& GetTarget() const { return m_strTarget; }
    // Colours as 0x00BBGGRR; a hover colour of -1 is the system highlight.
    void SetLinkColors(long link, long visited, long hover);
    unsigned GetLinkColor() const { return m_crLink; }
    unsigned GetVisitedColor() const { return m_crVisited; }
    unsigned GetHoverColor() const { return m_crHover; }
    void MarkVisited(bool visited = true);
    bool WasVisited() const { return m_bVisited; }
    void SetUnderlined(bool underlined);
    bool IsUnderlined() const { return m_bUnderline; }
    void SetFitToText(bool fit);
    bool IsFitToText() const { return m_bFitToText; }
    bool IsOver() const { return m_bOver; }
    // The colour the text is drawn in now.
    unsigned CurrentTextColor() const;

    // Opens the target: above 32 on success, else an error code of the table.
    int OpenTarget(const std::string& target);
    // "Unable to open hyperlink:\n\n" and the text of the code.
    static std::string OpenErrorText(int code);
    void ShowOpenError(int code);
    // Replaces the desktop's opener (tests): true when the target opened.
    using Opener = std::function<bool(const std::string& target)>;
    void SetOpener(Opener opener) { m_opener = std::move(opener); }
    void OnClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FitToText();
    void ApplyStyle();

    unsigned m_crLink = 0xFF0000;    // blue
    unsigned m_crVisited = 0x0000FF; // red
    unsigned m_crHover = 0;
    bool m_bOver = false;
    bool m_bVisited = false;
    bool m_bUnderline = true;
    bool m_bFitToText = true;
    std::string m_strTarget;
    Opener m_opener;
};
