#pragma once
#include "finance/Comissao.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace Cadastro { class RadioGroup; }

// "Relatorio de Comissão": a waiter's sales per cash period and his commission at
// the percentage typed, as the commission receipt or as a page.
class TFormComGar : public QDialog {
    Q_OBJECT
public:
    explicit TFormComGar(QWidget* parent = nullptr);

    QLineEdit* Edit1;                   // "Caixas de Numero"
    QLineEdit* Edit2;                   // "a"
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QLineEdit* Edit3;                   // "Comissao"
    QListWidget* ListBox1;              // "Funcionario"
    Cadastro::RadioGroup* RadioGroup1;  // "Impressora Bobina", "Impressora Papel A4"
    QPushButton* BitBtn1;               // print
    QPushButton* BitBtn2;               // "Retornar"

    QList<LinhaComissao> TabComissao;   // the periods reported last
    QStringList imptexto;               // the receipt built last

public slots:
    void FormCreate();
    void BitBtn1Click();

private:
    void Imprime();
};
