// Hangar mode: the docked planet's hangar and shop.
#pragma once

void LoadHangar();
void UnloadHangar();
void HangarFrame();
