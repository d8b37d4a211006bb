// Every picture of the data folder: where it goes, how large it is drawn and what draws it.
#pragma once

#include <array>
#include <cstdint>

#include "background.h"
#include "bacteria.h"
#include "bitmap_font.h"
#include "bullets.h"
#include "cells.h"
#include "menu_text.h"
#include "picture.h"
#include "ships.h"
#include "viruses.h"

struct PictureRow {
    const char* path;   // relative to the data folder; .jpg is written as JPEG, .png as PNG
    int32_t width;      // pixels (text pictures take their width from the text)
    int32_t height;
    float scale;        // the scale the game draws it at: width x scale is its size on screen
    Picture (*draw)(int32_t width, int32_t height);
};

// In the order of the game's image table. Enemies come out about 65 pixels across on screen.
constexpr std::array<PictureRow, 22> PictureTable = {{
    {"menu/kelpfrazzle50.png", 0, 50, 1.0f, DrawTitle},
    {"menu/startGame30.png", 0, 30, 1.0f, DrawStartItem},
    {"menu/options30.png", 0, 30, 1.0f, DrawOptionsItem},
    {"menu/exit30.png", 0, 30, 1.0f, DrawExitItem},
    {"menu/Vantorellworks30p44bx.png", 0, 44, 1.0f, DrawMakerBadge},
    {"germs/Ship2Grey.png", 60, 64, 1.0f, DrawPlayerShip},
    {"germs/bullet4.png", 8, 20, 1.0f, DrawPlayerBolt},
    {"germs/bacteriacellOval.jpg", 520, 380, 0.13f, DrawOvalBacterium},
    {"germs/bacteria3a.png", 380, 360, 0.18f, DrawCoccusCluster},
    {"germs/bacteriaTS.jpg", 400, 300, 0.18f, DrawRodBacterium},
    {"germs/hVirus.jpg", 64, 64, 1.0f, DrawCrownedVirus},
    {"germs/enterococcus.jpg", 520, 440, 0.13f, DrawCoccusChain},
    {"germs/cancerDividing.jpg", 580, 440, 0.12f, DrawDividingCell},
    {"germs/extragonadal.jpg", 500, 500, 0.13f, DrawTumourCell},
    {"germs/tenticleVirus.jpg", 200, 220, 0.33f, DrawTentacledVirus},
    {"germs/viral_cell_4_1.jpg", 500, 500, 0.13f, DrawCapsidVirus},
    {"germs/Ship3GreyFighter1.png", 120, 112, 0.5f, DrawFighter},
    {"germs/Bullet5.png", 12, 12, 1.0f, DrawEnemyOrb},
    {"germs/particle1.png", 10, 10, 1.0f, DrawEmberShard},
    {"germs/particle2.png", 8, 8, 1.0f, DrawHullShard},
    {"germs/bacteria-virus-green.jpg", 200, 200, 0.32f, DrawGreenVirus},
    {"germs/bkgrnd1.jpg", 256, 256, 1.0f, DrawBackgroundTile},
}};

// The framework's font, beside the table's pictures at the folder's root.
constexpr PictureRow FontRow = {"vesk_font.png", FontCellWidth * FontCells, FontCellHeight, 1.0f, DrawBitmapFont};
