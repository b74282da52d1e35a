#pragma once
#include "platform/Decimal.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// This terminal's minimum consumption per comanda (Consumacao.INI, one line with
// the decimal comma; 0 means none).
inline const QString kArquivoConsumacao = QStringLiteral("c:\\kestrom\\bares\\Consumacao.INI");

// The text the window shows: line 0, or "0" when the file is missing or the line is no number.
QString TextoConsumacao();
// The minimum as a number: 0 when missing or no number.
Decimal ConsumacaoMinima();
// Writes the typed value (empty as "0"); answers the refusal of a text that is no
// amount, empty otherwise (a file that cannot be written shows its error).
QString GravaConsumacao(const QString& digitado);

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
