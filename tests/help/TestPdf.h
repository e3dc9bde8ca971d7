#pragma once

#include <QByteArray>

// A PDF of `pages` A4 pages, each with its number written on it, made in memory.
QByteArray makeTestPdf(int pages);
