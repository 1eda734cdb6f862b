#pragma once

class QWidget;

// SIGTERM, SIGINT and SIGHUP close the window the ordinary way, so the
// registry is written as on any close. Call once, before the event loop.
void closeOnTerminationSignals(QWidget *window);
