#pragma once
#include "finance/RelatorioBase.h"

// "Relatorio de venda por nota": the sale notes of one cash period.
class TFormVenDia : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormVenDia(QWidget* parent = nullptr);
    QLineEdit* Edit1;  // "Caixa Numero"
protected:
    void Imprime() override;
};

// The page report of the notes (rows of FATURA) headed by the period line.
BandReport TFormVenDiaQui(const QString& caixa);

// "Relatório de Cancelamentos de Comandas/ Itens": the deletion log of one period.
class TFormRelCan : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormRelCan(QWidget* parent = nullptr);
    QLineEdit* Edit1;  // "caixa Numero"
protected:
    void Imprime() override;
};

BandReport TFormRelCanQui();
