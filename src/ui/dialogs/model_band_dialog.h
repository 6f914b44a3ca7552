#pragma once
// The model and band dialog. Changing the band resets the configuration.
#include <QDialog>
#include <functional>

#include "core/app/prompt.h"
#include "core/data/workspace.h"

class QComboBox;

namespace tevra {

class ModelBandDialog : public QDialog {
    Q_OBJECT
public:
    // `newData` runs after a change of band has put new data in place.
    ModelBandDialog(Workspace& ws, Prompt& prompt, QWidget* parent, std::function<void()> newData);

private:
    void OnOk();

    Workspace& ws_;
    Prompt& prompt_;
    std::function<void()> newData_;
    QComboBox* model_;
    QComboBox* band_;
};

}  // namespace tevra
