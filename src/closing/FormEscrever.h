#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks a free complement text and its value when an item is launched with an
// extra that the complement register lacks. The caller reads Edit1 (text) and
// Edit2 (value, decimal comma) after an Accepted close; any other close is a
// cancel and leaves Edit1 empty and Edit2 "0".
class TFormEscrever : public QDialog {
    Q_OBJECT
public:
    explicit TFormEscrever(QWidget* parent = nullptr);

    QLineEdit* Edit1;      // "Complemento"
    QLineEdit* Edit2;      // "Valor"
    QPushButton* BitBtn1;  // "Confirmar"

    void reject() override;

public slots:
    void BitBtn1Click();
};
