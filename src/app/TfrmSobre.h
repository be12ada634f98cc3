#pragma once

#include <QDialog>

namespace triador {

// The about box: the program, its version and the agreements it serves.
class TfrmSobre final : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSobre(QWidget* pai = nullptr);
};

}  // namespace triador
