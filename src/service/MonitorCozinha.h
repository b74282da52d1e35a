#pragma once
#include "service/Cozinha.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QTableWidget;
class QTimer;
class TLogon;

// The "Monitor Cozinha" page of the service screen: the kitchen-monitor queue
// (COZINHA2), oldest order first, in text large enough to read across a kitchen.
// It re-reads the queue every second while it is shown, keeping the selected row,
// and deletes the selected order after a question.
class MonitorCozinha : public QWidget {
    Q_OBJECT
public:
    // logon: the connection to read (the program's Logon when null).
    explicit MonitorCozinha(QWidget* parent = nullptr, TLogon* logon = nullptr);

    QTableWidget* DBGrid2;  // MESA, HORA, GARCOM, PRODUTO, QUANT
    QPushButton* BitBtn8;   // "Excluir Pedido Cozinha Selecionado"
    QTimer* Timer;          // the re-read while the page is shown

    static constexpr int kIntervalo = 1000;  // ms
    static constexpr int kPontos = 22;       // text size of the queue

    QList<LinhaMonitor> Linhas() const { return linhas_; }
    // ID of the selected row; 0 when none.
    qint64 Selecionado() const;

public slots:
    void TabSheet7Enter();  // reads the queue and starts the re-read
    void TabSheet7Exit();   // stops it
    void BitBtn8Click();    // deletes the selected order
    void Atualiza();        // reads the queue now

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Mostra(const QList<LinhaMonitor>& linhas);
    TLogon& Conexao() const;

    TLogon* logon_;
    QList<LinhaMonitor> linhas_;
};
