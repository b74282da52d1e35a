#pragma once
#include <QDialog>
#include <array>

class QLineEdit;

// ".: Ajustar Etiqueta :.": the bar-code label sheet geometry of "etiqueta1.INI".
class TFormAjuEti1 : public QDialog {
    Q_OBJECT
public:
    explicit TFormAjuEti1(QWidget* parent = nullptr);
    std::array<QLineEdit*, 6> Campos;
public slots:
    void RestauraPadrao();
    void Confirmar();
};
