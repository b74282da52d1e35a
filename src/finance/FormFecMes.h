#pragma once
#include "finance/RelatorioBase.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QComboBox;

// One cash period's takings: in the chosen form, in all forms, and its fees.
struct FaturamentoCaixa {
    qint64 caixa = 0;
    QDate data;  // the period's own date; null when it has no CONTDATA row
    Decimal escolhida, todas, servico, couver;
};

// The periods first..last that have any money, in period order. `forma` is the
// chosen form's code as the receivable's DUPLICATA begins ("01"). Three grouped
// reads, whatever the number of periods.
QList<FaturamentoCaixa> LeFaturamento(TLogon& logon, qint64 primeiro, qint64 ultimo, const QString& forma);

// The text of "FATURAMENTO POR PERIODO"; `nomeForma` is the combo's text ("01 DINHEIRO").
void TextoFaturamento(ImpTexto& imptexto, const QList<FaturamentoCaixa>& linhas, const QString& primeiro,
                      const QString& ultimo, const QString& nomeForma, bool taxas);

// "Faturamento por Periodo": takings of a range of cash periods in one form of
// payment beside all forms, with service charge and couvert.
class TFormFecMes : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormFecMes(QWidget* parent = nullptr);
    QLineEdit* Edit1;      // "Caixa Numero de"
    QLineEdit* Edit2;      // "a"
    QComboBox* ComboBox1;  // "Tipo Pagamento": "01 DINHEIRO"
    QCheckBox* CheckBox1;  // "Imprimir Couver e Taxa de Servico"
    QCheckBox* CheckBox2;  // "Visualizar o relatório"
    ImpTexto imptexto;

protected:
    void Imprime() override;
};
