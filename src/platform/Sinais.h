#pragma once
#include <functional>

// SIGTERM, SIGHUP and SIGINT (a desktop logging out, a service stop) end the
// program through its own exit rather than the database library's handler,
// which would drop the connection and leave the program running without it.
//
// The signals are blocked in every thread and taken by one waiting thread: a
// signal handler that runs while the embedded database engine lives leaves its
// detach spinning for good, so no handler may run at all.
namespace Sinais {

// Blocks the signals in the calling thread and in every thread started after it.
// The program calls it first thing, before the application object and the
// database library start their threads.
void Bloqueia();

// Sets the action; it runs on the main thread's event loop, once per signal
// received. The first call starts the waiting thread. An empty action gives
// the signals their default effect (the process ends).
void AoTerminar(std::function<void()> acao);

// The program's action: the open dialogs close one after another, then the main
// window closes as "Sair" closes it; it ends the run after a few tries anyway.
void EncerraComoSair();

// True once a signal reached the action: the run ends because it was asked to,
// which is a clean close (status 0) even when it ends before the main window.
bool Recebido();

}  // namespace Sinais
