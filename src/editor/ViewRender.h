#pragma once
// Where the last 3D render of the main window put each vertex, for picking in
// the 3D view (ProjectedX, ProjectedY and ProjectedDepth point into it).
#include "render/RenderContext.h"

extern brv::ProjectedVertices ProjectedVerts;
