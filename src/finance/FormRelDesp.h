#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

// ".: Relatório de despesas :.": picks a range of cash periods and previews the
// store expenses grouped by cost centre (TFormDespQui).
class TFormRelDesp : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelDesp(QWidget* parent = nullptr);

    QLineEdit* Edit1;           // first period
    QLineEdit* Edit2;           // last period
    QToolButton* SpeedButton1;  // picker for Edit1
    QToolButton* SpeedButton2;  // picker for Edit2
    QPushButton* BitBtn1;       // "&Imprimir"
    QPushButton* BitBtn2;       // "&Retornar"

public slots:
    void BitBtn1Click();
};
