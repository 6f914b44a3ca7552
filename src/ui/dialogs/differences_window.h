#pragma once
// The differences of two configurations as a person reads them: a group per
// section, copied as text or printed with the printed report's look. The
// preview before a write shows the same with a Write button.
#include <QDialog>
#include <vector>

#include "core/compare/decoded_differences.h"
#include "core/report/print_report.h"

class QDialogButtonBox;
class QPushButton;
class QTreeWidget;

namespace tevra {

class DifferencesWindow : public QDialog {
    Q_OBJECT
public:
    // `compared` names the two sides, as the caption and the report show them.
    DifferencesWindow(const Workspace& ws, std::vector<DecodedDifference> found,
                      const QString& compared, QWidget* parent = nullptr);

    // One line a difference, section after section, as the Copy button copies it.
    QString Text() const;
    PrintReport Report() const;
    // A button that closes the window accepted (the preview's Write), with
    // the sentence above the buttons that says what it and Close do.
    QPushButton* AddAcceptButton(const QString& text, const QString& sentence);

private:
    void Copy();

    const Workspace& ws_;
    std::vector<DecodedDifference> found_;
    QString compared_;
    QTreeWidget* list_;
    QDialogButtonBox* buttons_;
};

// Every difference of `other` (a configuration, or an image as read) from the
// current configuration, in the current language.
std::vector<DecodedDifference> DifferencesFrom(const Workspace& current, DiffSide other);

}  // namespace tevra
