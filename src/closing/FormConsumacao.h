#pragma once
#include "closing/ConsumacaoMinima.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// ":: Consumação Minima ::": edits the minimum consumption.
class TFormConsumacao : public QDialog {
    Q_OBJECT
public:
    explicit TFormConsumacao(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // "Valor"
    QPushButton* BitBtn1;   // "&Confirmar"

public slots:
    void BitBtn1Click();
};
