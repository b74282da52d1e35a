#pragma once
#include "platform/Andamento.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The program's status window: its name and what it is doing, from the first
// second of a start (before the database is opened, created, checked or
// upgraded) and, later, while a long step runs (a report packing months). The
// work stays on this thread, or runs beside it while this thread only paints (a
// part that is one long statement, Andamento::Etapa::Durante): each state is
// painted at once and only the window system's drawing is let through meanwhile
// (no input, timer or signal), so no other window's code runs in the middle of
// the database work. Every state
// painted is also written to the standard error with the seconds since the
// program started ("kestrom [0.412 s]: ..."), and the start's end ("pronto").
class TFormAndamento : public QWidget, public Andamento::Ouvinte {
    Q_OBJECT
public:
    TFormAndamento();
    ~TFormAndamento() override;

    // The start: shown and painted at once, and kept until FimDaPartida.
    void MostraPartida(const QString& texto);
    // From now on shown only while a step runs.
    void FimDaPartida();

    void Mostra(const Andamento::Estado& e) override;
    void Esconde() override;

    QLabel* LabelNome;
    QLabel* LabelTexto;
    QProgressBar* Barra;
    QLabel* LabelDetalhe;
    QLabel* LabelAviso;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Pinta(bool sempre);
    static void Registra(const QString& linha);
    bool partida_ = false;
    QString textoPartida_;
    QString ultimoLog_;
    QElapsedTimer desdePintura_;
    bool esperouExposicao_ = false;
};
