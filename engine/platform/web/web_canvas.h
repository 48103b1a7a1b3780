#pragma once
// How the page's canvas is drawn: drawing-buffer pixels per CSS pixel. The
// device pixel ratio counts up to a cap (2: a phone's 3 costs more than twice
// the pixels for a picture that barely looks sharper), times a render scale
// (1 unless the page's address or the frame loop lowers it). The page's
// address may set both: ?pixel-ratio=3 lifts the cap, ?render-scale=0.75
// fixes the scale (web/shell.js passes them on).
namespace rb::web_canvas {

double devicePixelRatio();
double pixelRatioCap();
double renderScale();
// Whether the page's address fixed the render scale (then nothing changes it).
bool renderScaleFixed();
// Sets the render scale (kept within 0.25..1) and resizes the drawing buffer.
void setRenderScale(double scale);
// Drawing-buffer pixels per CSS pixel: min(device ratio, cap) x render scale.
double pixelsPerCssPixel();

}  // namespace rb::web_canvas
