#pragma once
// A Qt GUI application for subcommands that draw with fonts (pages, letter outlines) but need
// no display: the offscreen platform unless a display is there or a platform is chosen.

#include <QGuiApplication>
#include <memory>

std::unique_ptr<QGuiApplication> StartHeadlessGui();
