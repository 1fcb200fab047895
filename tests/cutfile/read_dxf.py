#!/usr/bin/env python3
# Reads a DXF with ezdxf and prints what the cut file tests check, as JSON: the units, the
# layers, the audit's error count and every POLYLINE / LWPOLYLINE with its layer, whether it
# is closed and its points. Exit code 77 when ezdxf is not installed.
import json
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = {
    "version": doc.dxfversion,
    "insunits": doc.header.get("$INSUNITS", None),
    "layers": sorted(layer.dxf.name for layer in doc.layers),
    "audit_errors": len(auditor.errors),
    "polylines": [],
    "other": 0,
}
for e in doc.modelspace():
    kind = e.dxftype()
    if kind == "POLYLINE":
        pts = [[v.dxf.location.x, v.dxf.location.y] for v in e.vertices]
        out["polylines"].append({"layer": e.dxf.layer, "closed": bool(e.is_closed), "points": pts})
    elif kind == "LWPOLYLINE":
        pts = [[p[0], p[1]] for p in e.get_points("xy")]
        out["polylines"].append({"layer": e.dxf.layer, "closed": bool(e.closed), "points": pts})
    else:
        out["other"] += 1
json.dump(out, sys.stdout)
