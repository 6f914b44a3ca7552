/*
 * Holds the pieces the tone dialogs share. CodeGrid puts 1-based row numbers over a QTableWidget:
 * row 0 means the header, every method converts to table rows by one, and column 0 holds read-only
 * code numbers. Cell editors are separate widgets that PlaceEditor lays over a cell and HideEditor
 * removes. The KeyHook-based OnEnter, OnTab, CancelOnEscape and OnFocusOut attach the dialog's
 * actions to those editors. The rest are character rules, an upper-casing text box and the name
 * encoding.
 */
#include "ui/dialogs/tone_dialog_parts.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTimer>

namespace tevra {
namespace {

// Event filter that hands events of one type to a callback, which returns true to consume them;
// its parent is the watched widget, so it lives as long as that widget.
class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, QEvent::Type type, std::function<bool(QEvent*)> handle)
        : QObject(parent), type_(type), handle_(std::move(handle)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == type_ && handle_(event);
    }

private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> handle_;
};

}  // namespace

CodeGrid::CodeGrid(int rows, const QStringList& headers, QWidget* parent)
    : QTableWidget(rows - 1, static_cast<int>(headers.size()), parent) {
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the grid, as it leaves any other control.
    setTabKeyNavigation(false);
    for (int r = 0; r < rowCount(); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r));
        // The number column is fixed: it cannot become the current cell.
        number->setFlags(Qt::NoItemFlags);
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(palette().button());
        number->setForeground(palette().buttonText());
        setItem(r, 0, number);
        for (int c = 1; c < columnCount(); ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, cell);
        }
    }
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // Table row r is grid row r + 1; column 0 never reports because it cannot become current.
        if (r >= 0 && c >= 1) emit CellEntered(r + 1, c);
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        // Clicking the cell that is already current changes nothing in the table, so this re-emits
        // CellEntered for it.
        if (r == currentRow() && c == currentColumn() && c >= 1) emit CellEntered(r + 1, c);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit CellDoubleClicked(r + 1, c); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CodeGrid::Scrolled);
}

QString CodeGrid::TextMatrix(int row, int col) const {
    // Row 0 reads the header; SetTextMatrix has no such case and ignores row 0, since item(-1,
    // col) finds no cell.
    if (row == 0) {
        auto* h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    auto* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void CodeGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (auto* cell = item(row - 1, col)) cell->setText(text);
}

int CodeGrid::Row() const {
    return currentRow() >= 0 ? currentRow() + 1 : 0;
}
int CodeGrid::Col() const {
    return currentColumn() >= 0 ? currentColumn() : 0;
}

void CodeGrid::SetCurrent(int row, int col) {
    setCurrentCell(row - 1, col);
}

void CodeGrid::PlaceEditor(QWidget* editor, int row, int col) {
    // visualRect is in viewport coordinates, so the editor must be a child of the viewport to
    // cover the cell exactly.
    if (editor->parentWidget() != viewport()) editor->setParent(viewport());
    editor->setGeometry(visualRect(model()->index(row - 1, col)));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void CodeGrid::HideEditor(QWidget* editor) {
    // Taking the focus first keeps hiding from passing it on to another control.
    if (editor->hasFocus()) setFocus();
    editor->hide();
}

void UpperCaseTextBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Only ASCII lower-case letters are raised; the copied event keeps type, key and modifiers and
    // hands its acceptance back.
    if (text.size() == 1 && text.front().unicode() < 128 && text.front().isLower()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), text.toUpper());
        FilteredTextBox::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
        return;
    }
    FilteredTextBox::keyPressEvent(event);
}

bool HexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

bool AnyCharacter(char16_t c) {
    return c >= 32 && c < 127;
}

void OnEnter(QWidget* w, std::function<void()> action) {
    w->installEventFilter(new KeyHook(w, QEvent::KeyPress, [action](QEvent* e) {
        auto key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        action();
        return true;
    }));
}

void OnTab(QWidget* w, std::function<void(bool backward)> action) {
    w->installEventFilter(new KeyHook(w, QEvent::KeyPress, [action](QEvent* e) {
        auto key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
        action(key == Qt::Key_Backtab);
        return true;
    }));
}

void CancelOnEscape(QWidget* editor, std::function<void()> cancel) {
    editor->installEventFilter(new KeyHook(editor, QEvent::KeyPress, [cancel](QEvent* e) {
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
        cancel();
        return true;
    }));
}

void OnFocusOut(QWidget* w, std::function<void()> action) {
    w->installEventFilter(new KeyHook(w, QEvent::FocusOut, [w, action](QEvent* e) {
        // Another window taking over leaves the focus where it was.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, w, action);
        return false;
    }));
}

bool FocusOnOkOrCancel() {
    auto* w = QApplication::focusWidget();
    return w && (w->objectName() == "CommandOK" || w->objectName() == "CommandCancel");
}

std::string NameBytes(const QString& text) {
    QStringEncoder encoder("GB18030");
    // Without a GB18030 codec, Latin-1 is used instead.
    QByteArray bytes = encoder.isValid() ? QByteArray(encoder(text)) : text.toLatin1();
    return bytes.toStdString();
}

}  // namespace tevra
