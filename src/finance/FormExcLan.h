#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// ".: Excluir lançamento :.": deletes one hand-made entry of the customer shown in
// the receivables window, after a confirmation.
class TFormExcLan : public QDialog {
    Q_OBJECT
public:
    explicit TFormExcLan(QWidget* parent = nullptr);

    QLineEdit* Edit1;      // the entry's number
    QPushButton* BitBtn1;  // "Confirmar"
    QPushButton* BitBtn2;  // "Retornar"

    qint64 Cliente = 0;    // the customer on show, set by the opener
    QString Operador;      // who authorised it, for the LOG row
    bool Excluido = false;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
};
