#!/usr/bin/env python3
"""Writes the worlds, the track piece templates, the power-up templates and the water's splash
effect into assets/templates.

Every piece is laid along +x from its origin. It carries its end marker (a TrackPart of kind
TrackEnd whose box ends where the next piece begins), its waypoint (held inactive), its wrong-way
wall and port sensor, spawn points, power-up holders and roadside props. Road geometry is built here
from arrays (a strip of quads along a centre line) on layer "GROUND"; the objects' boxes are taken
from that geometry so that visibility and the end markers see the real sizes.

Run it from anywhere; it rewrites the files it owns and nothing else:
    python3 tools/make_track_templates.py
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

ROAD_WIDTH = 8.0
NARROW_WIDTH = 4.5
ROAD_THICKNESS = 0.5
TRACK_END = 5  # TerrainPropType.TrackEnd
LAND_HEIGHT = -1.4  # the top of the land beside the road
FACING_PLUS_X = [0, 90, 0]  # a vehicle drives along its +z; this turns it to the track's +x

POWER_UP_KINDS = {
    # name: (PowerUpType, colour, size of the model)
    "PartFix": (1, [0.85, 0.2, 0.2, 1], [0.9, 0.9, 0.9]),
    "Boost": (3, [1.0, 0.6, 0.1, 1], [0.6, 1.2, 0.6]),
    "Experience": (6, [0.6, 0.3, 0.9, 1], [0.8, 0.8, 0.8]),
    "Battery": (7, [0.2, 0.8, 0.3, 1], [0.5, 1.0, 0.5]),
}

WAYPOINT_BANNER = [1.0, 0.85, 0.1, 1]

# Each pool is ordered from the middle out: the route's noise draws the middle of a pool most
# often and starts every run with its middle piece, so the easy pieces sit there. The noise is
# narrow (about 0.5 +- 0.14): in a pool of N, index k comes up with the chance that the noise falls
# in [k/N, (k+1)/N), so the two pieces at each end nearly never do (under 2 % of pieces) and the
# third from each end some 6 to 15 %. The stunts the tricks need (the loop, the roll ramp, the
# under-ramp) sit there, third from the ends; the hardest jumps stay at the very ends.
WORLDS = {
    "Meadow": {
        "road": [0.36, 0.36, 0.38, 1], "edge": [0.95, 0.95, 0.9, 1], "ground": [0.35, 0.62, 0.28, 1],
        "sky": [0.53, 0.75, 0.92, 1], "ambient": [0.45, 0.5, 0.45, 1], "sun": [1, 0.95, 0.85, 1], "prop": [0.2, 0.45, 0.18, 1], "trunk": [0.45, 0.3, 0.15, 1],
        "prop_kind": "Tree",
        "pieces": ["BoostRamp", "JumpGap", "RollRamp", "ShiftLeft", "Straight", "Bumpy", "ShiftRight", "BigAir",
                   "Loop", "BankedTurn", "SeeSaw"],
    },
    "Dunes": {
        "road": [0.72, 0.6, 0.42, 1], "edge": [0.55, 0.35, 0.2, 1], "ground": [0.9, 0.78, 0.52, 1],
        "sky": [0.98, 0.8, 0.55, 1], "ambient": [0.55, 0.48, 0.4, 1], "sun": [1, 0.88, 0.7, 1], "prop": [0.35, 0.55, 0.25, 1], "trunk": [0.6, 0.45, 0.3, 1],
        "prop_kind": "Cactus",
        "pieces": ["JumpGap", "BankedTurn", "Loop", "BigAir", "UnderRamp", "Narrow", "Tunnel", "RollRamp", "Straight",
                   "Bumpy"],
    },
    "Glacier": {
        "road": [0.5, 0.58, 0.7, 1], "edge": [0.25, 0.4, 0.72, 1], "ground": [0.93, 0.96, 1.0, 1],
        "sky": [0.72, 0.82, 0.95, 1], "ambient": [0.5, 0.55, 0.65, 1], "sun": [0.9, 0.95, 1, 1], "prop": [0.55, 0.75, 0.9, 1], "trunk": [0.4, 0.5, 0.6, 1],
        "prop_kind": "IceSpire",
        "pieces": ["WaterJump", "BankedTurn", "Loop", "BigAir", "Straight", "Narrow", "Tunnel", "RollRamp", "UnderRamp",
                   "ShiftRight"],
    },
}


class Mesh:
    """Triangle arrays in the scene data's flat form; clockwise seen from the front."""

    def __init__(self):
        self.vertices = []
        self.colors = []
        self.triangles = []

    def quad(self, a, b, c, d, colour):
        """a-b-c-d clockwise seen from the side that faces out."""
        base = len(self.vertices)
        self.vertices += [a, b, c, d]
        self.colors += [colour] * 4
        self.triangles += [base, base + 1, base + 2, base, base + 2, base + 3]

    def box(self, size, colour, centre=(0, 0, 0)):
        hx, hy, hz = (s / 2 for s in size)
        cx, cy, cz = centre
        p = lambda x, y, z: (cx + x * hx, cy + y * hy, cz + z * hz)
        self.quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), colour)  # top
        self.quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), colour)  # bottom
        self.quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), colour)  # -z
        self.quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), colour)  # +z
        self.quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), colour)  # -x
        self.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), colour)  # +x

    def bounds(self):
        lows = [min(v[i] for v in self.vertices) for i in range(3)]
        highs = [max(v[i] for v in self.vertices) for i in range(3)]
        return {"center": [r((l + h) / 2) for l, h in zip(lows, highs)],
                "extents": [r((h - l) / 2) for l, h in zip(lows, highs)]}


def r(value):
    return round(value, 4)


def strip(samples, width, colour, edge_colour):
    """A road along the samples [(point, up, across)]: the top surface, an underside and the two
    kerbs; `across` points to the road's left edge (+z when the road runs along +x)."""
    mesh = Mesh()
    half = width / 2
    for (p0, u0, a0), (p1, u1, a1) in zip(samples, samples[1:]):
        def at(p, u, a, side, depth=0.0):
            return tuple(p[i] - u[i] * depth + side * half * a[i] for i in range(3))
        top = [at(p0, u0, a0, -1), at(p1, u1, a1, -1), at(p1, u1, a1, 1), at(p0, u0, a0, 1)]
        mesh.quad(top[0], top[3], top[2], top[1], colour)
        low = [at(p0, u0, a0, -1, ROAD_THICKNESS), at(p1, u1, a1, -1, ROAD_THICKNESS),
               at(p1, u1, a1, 1, ROAD_THICKNESS), at(p0, u0, a0, 1, ROAD_THICKNESS)]
        mesh.quad(low[0], low[1], low[2], low[3], edge_colour)
        mesh.quad(low[0], top[0], top[1], low[1], edge_colour)
        mesh.quad(low[3], low[2], top[2], top[3], edge_colour)
    return mesh


def line(x0, x1, y=lambda x: 0.0, z=lambda x: 0.0, step=2.0, bank=lambda x: 0.0):
    """Samples of a centre line over x0..x1 with heights y(x) and lateral offsets z(x); across the
    road is square to the line's heading, so a bending road keeps its width, and level unless
    bank(x) tilts it (degrees about the line, the left edge up when positive)."""
    count = max(1, int(math.ceil((x1 - x0) / step)))
    samples = []
    for i in range(count + 1):
        x = x0 + (x1 - x0) * i / count
        dx = 0.01
        slope = (y(x + dx) - y(x - dx)) / (2 * dx)
        turn = (z(x + dx) - z(x - dx)) / (2 * dx)
        length = math.hypot(1.0, slope)
        level = math.hypot(1.0, turn)
        up = (-slope / length, 1 / length, 0.0)
        across = (-turn / level, 0.0, 1 / level)
        tilt = math.radians(bank(x))
        if tilt:
            c, t = math.cos(tilt), math.sin(tilt)
            up, across = (tuple(c * u - t * a for u, a in zip(up, across)),
                          tuple(c * a + t * u for u, a in zip(up, across)))
        samples.append(((x, y(x), z(x)), up, across))
    return samples


def mesh_data(mesh):
    flat = lambda rows: [r(value) for row in rows for value in row]
    return {"vertices": flat(mesh.vertices), "colors": flat(mesh.colors), "triangles": mesh.triangles}


def look(mesh):
    """The components that draw a mesh; its colours are in the vertices, the material is white.
    The box is written too: templates never run, and the route measures end markers on them."""
    return [{"type": "MeshFilter", "sharedMesh": mesh_data(mesh)},
            {"type": "MeshRenderer", "localBounds": mesh.bounds(), "materials": [{"kind": "Lit", "color": [1, 1, 1, 1]}]}]


def surface(mesh, layer="GROUND"):
    """The components that show and carry a piece of geometry: the car drives on its triangles."""
    # The collider shares the mesh its MeshFilter holds (listed before it): the arrays are read once.
    return {"layer": layer, "components": look(mesh) + [{"type": "MeshCollider", "sharedMesh": "MeshFilter"}]}


def box(size, trigger, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": trigger, "center": [r(v) for v in center], "size": [r(v) for v in size]}


def obj(name, position=(0, 0, 0), components=None, children=None, **extra):
    data = {"name": name}
    data.update(extra)
    data["position"] = [r(v) for v in position]
    if components:
        data["components"] = components
    if children:
        data["children"] = children
    return data


def geometry(name, mesh, position=(0, 0, 0), layer="GROUND"):
    return obj(name, position, **surface(mesh, layer))


def sensor(name, size, position, components=(), children=None):
    """A feature's trigger volume (boost zone, under-ramp, tunnel, loop sensors) with the
    components that act on what passes it."""
    return obj(name, position, components=[box(size, True)] + list(components), children=children)


def burst(name, count, speed, size, spread, colour, lifetime, rotation=(-90, 0, 0), position=(0, 0, 0)):
    """A particle emitter that fires `count` particles when played and then rests."""
    return obj(name, position, rotation=list(rotation), components=[{
        "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1, "emissionRate": 0,
        "bursts": [{"time": 0, "count": count}], "startSpeed": speed, "startSize": size,
        "startLifetime": lifetime, "spreadAngle": spread, "gravityModifier": 1, "maxParticles": count,
        "startColor": colour}])


# The chasing lights of a stunt ramp: the renderer's first material colours the strip, and the
# animator moves the list on every 0.2 s.
CHASE_COLOURS = [[1, 0.2, 0.2, 1], [1, 0.85, 0.1, 1], [0.2, 1, 0.35, 1], [0.25, 0.55, 1, 1]]


def chasing_lights(name, mesh, position=(0, 0, 0)):
    drawn = look(mesh)
    drawn[1]["materials"] = [{"kind": "Unlit", "color": c} for c in CHASE_COLOURS]
    return obj(name, position, components=drawn + [{"type": "StuntRampColorAnimator", "interval": 0.2}])


class Piece:
    """One track piece under construction: its road pieces, features and the fixed furniture."""

    def __init__(self, world, kind, length, end=(0.0, 0.0), width=ROAD_WIDTH):
        self.world, self.kind, self.length, self.end, self.width = world, kind, length, end, width
        self.palette = WORLDS[world]
        self.parts = []
        self.spawns = [(6.0, 0.5, 0.0)]
        self.powerups = []
        self.props_at = [length * 0.25, length * 0.75]
        self.obstacles = []  # (prop kind, x, sideways offset from the road's middle) on the road
        self.waypoint_x = length * 0.5

    def road(self, name, samples, width=None):
        mesh = strip(samples, width or self.width, self.palette["road"], self.palette["edge"])
        self.parts.append(geometry(name, mesh))

    def feature(self, data):
        self.parts.append(data)

    def build(self):
        name = self.world + self.kind
        end_y, end_z = self.end
        children = list(self.parts)
        children.append(self.ground())
        children.append(self.end_marker(end_y, end_z))
        children.append(self.waypoint())
        children.append(self.guards())
        children.append(obj("SpawnPoints", children=[
            obj("Spawn%d" % (i + 1), p, rotation=FACING_PLUS_X,
                components=[{"type": "SpawnPoint", "UseBox": True, "ExtentSize": [2, 1.5, 4]}])
            for i, p in enumerate(self.spawns)]))
        children.append(obj("PowerUps", children=[
            power_up_holder("PowerUp%d" % (i + 1), kind, p) for i, (kind, p) in enumerate(self.powerups)]))
        children.append(obj("Props", children=self.props()))
        return obj(name, components=[{"type": "EndlessTrackLevel", "Waypoint": "Waypoint"}], children=children)

    def ground(self):
        """The land on both sides, below the road, so the pieces look like one world."""
        mesh = Mesh()
        mesh.box([self.length, 0.2, 140], self.palette["ground"], (self.length / 2, LAND_HEIGHT - 0.1, 0))
        return geometry("Ground", mesh)

    def end_marker(self, end_y, end_z):
        # The marker's box is 2 m long and ends exactly at the piece's length.
        # Its height and lateral offset are where the next piece starts; the line itself is drawn
        # a little above the road.
        mesh = Mesh()
        mesh.box([2, 0.02, self.width], self.palette["edge"], (1, 0.02, 0))
        return obj("TrackEnd", (self.length - 2, end_y, end_z),
                   components=[{"type": "TrackPart", "PropType": TRACK_END}] + look(mesh))

    def waypoint(self):
        x = self.waypoint_x
        y, z = self.road_height(x), self.road_offset(x)
        # A gate: two posts and a banner over the road that floats up and down while on screen
        # (the "WaypointBanner" clip).
        mesh = Mesh()
        half = self.width / 2 + 0.7
        mesh.box([0.4, 5, 0.4], self.palette["edge"], (0, 0, half))
        mesh.box([0.4, 5, 0.4], self.palette["edge"], (0, 0, -half))
        banner = Mesh()
        banner.box([0.3, 0.8, 2 * half + 0.4], WAYPOINT_BANNER)
        return obj("Waypoint", (x, y + 2.5, z), active=False,
                   components=[{"type": "TrackWaypoint", "WaypointType": 3},
                               box([2, 5, self.width + 1], True),
                               {"type": "Animation", "clip": "WaypointBanner"}] + look(mesh),
                   children=[obj("Banner", (0, 2.1, 0), components=look(banner))])

    def guards(self):
        wall = Mesh()
        wall.box([0.5, 4, self.width + 2], self.palette["edge"])
        return obj("Guards", children=[
            obj("WrongWayBlock", (0.5, 2, 0), components=[
                {"type": "WrongWayBlock"}, box([0.5, 4, self.width + 2], False)] + look(wall)),
            obj("WrongWayPort", (4, 2, 0), components=[
                {"type": "WrongWayPortTrigger", "WrongWayBlock": "Guards/WrongWayBlock"},
                box([1, 4, self.width + 2], True)]),
        ])

    def props(self):
        """Trees well beside the road, a fence or a sign just beside it, and the obstacles on it."""
        result = []
        side = self.width / 2 + 4
        edge = self.width / 2 + 1.2  # on the land, just beside the road
        for i, x in enumerate(self.props_at):
            for sign in (-1, 1):
                suffix = "%d%s" % (i + 1, "L" if sign > 0 else "R")
                result.append(prop(self.palette, "Tree", self.palette["prop_kind"] + suffix,
                                   (x, LAND_HEIGHT, self.road_offset(x) + sign * side)))
            kind = "Fence" if i % 2 == 0 else "Sign"
            sign = 1 if i % 2 == 0 else -1
            x_edge = x + 3
            result.append(prop(self.palette, kind, kind + "%d" % (i + 1),
                               (x_edge, LAND_HEIGHT, self.road_offset(x_edge) + sign * edge)))
        counts = {}
        for kind, x, across in self.obstacles:
            counts[kind] = counts.get(kind, 0) + 1
            result.append(prop(self.palette, kind, "Road%s%d" % (kind, counts[kind]),
                               (x, self.road_height(x), self.road_offset(x) + across)))
        return result

    # The centre line of the main road, for placing furniture; pieces override it when they bend.
    def road_height(self, x):
        return 0.0

    def road_offset(self, x):
        return 0.0


# Breakable roadside props. A prop is a holder with the prop object in it: a light body with its
# box, its look, the TerrainProp and, for the small props on the road, the break clip "Terrain prop
# remove" (which at once switches off the whole prop's look, box and body, so that a light prop is
# never squeezed under the car, and calls OnRemove at its end); its direct children are
# the broken pieces, held inactive and on the layer "NOTPLAYER", so they tumble onto the ground
# without pushing the car. The prop object is on "Ignore Raycast": the wheels' rays do not see it,
# so a wheel never climbs onto a light prop (and launches the car off it); the car's own boxes hit
# it; and the pieces, which start inside it, pass through it (assets/project.json). A sign is laid out one level deeper (DestroyableFromBlender): its parent holds
# the sign and its foot, and the holder above them is what goes.
DESTROYABLE = 2
DESTROYABLE_FROM_BLENDER = 3
PROP_DELAY = 1.0  # seconds a broken prop lies there after its break clip
PROP_SPEED_LIMIT = 12.0  # m/s: a fence or tree hit at over about 45 km/h goes at once (the default 20 needs a boost)


def prop_piece(name, size, colour, centre, mass):
    mesh = Mesh()
    mesh.box(size, colour)
    return obj(name, centre, active=False, layer="NOTPLAYER", components=[
        {"type": "Rigidbody", "mass": mass}, box(size, False)] + look(mesh))


def breakable(name, mesh, collider_size, mass, pieces, kind=DESTROYABLE, height=0.0, animated=True):
    """The prop object: its body, box, look, TerrainProp, speed kill and (when animated) break clip."""
    clip = [{"type": "Animation", "clip": "Terrain prop remove", "playAutomatically": False}] if animated else []
    return obj(name, (0, height, 0), layer="Ignore Raycast", components=[
        {"type": "Rigidbody", "mass": mass, "angularDrag": 0.5},
        box(collider_size, False, (0, collider_size[1] / 2, 0)),
        {"type": "TerrainProp", "terrainPropType": kind, "DestroyParticle": "@PropExplosion", "Delay": PROP_DELAY},
        {"type": "TerrainPropSpeedKill", "MaxSpeed": PROP_SPEED_LIMIT},
    ] + clip + look(mesh), children=pieces)


def crate_prop(palette):
    colour, dark = [0.72, 0.5, 0.25, 1], [0.5, 0.33, 0.15, 1]
    mesh = Mesh()
    mesh.box([1, 1, 1], colour, (0, 0.5, 0))
    mesh.box([1.04, 0.12, 1.04], dark, (0, 0.9, 0))
    mesh.box([1.04, 0.12, 1.04], dark, (0, 0.1, 0))
    planks = [prop_piece("Plank%d" % (i + 1), [1, 0.25, 0.3], colour, (0, 0.15 + 0.25 * i, (i % 2 - 0.5) * 0.4), 2)
              for i in range(4)]
    return breakable("Crate", mesh, [1, 1, 1], 6, planks)


def cone_prop(palette):
    orange, white = [1.0, 0.45, 0.1, 1], [0.95, 0.95, 0.95, 1]
    mesh = Mesh()
    mesh.box([0.6, 0.08, 0.6], orange, (0, 0.04, 0))
    mesh.box([0.36, 0.3, 0.36], orange, (0, 0.23, 0))
    mesh.box([0.28, 0.12, 0.28], white, (0, 0.44, 0))
    mesh.box([0.2, 0.2, 0.2], orange, (0, 0.6, 0))
    halves = [prop_piece("Half%d" % (i + 1), [0.3, 0.5, 0.15], orange, (0, 0.3, (i - 0.5) * 0.16), 1)
              for i in range(2)]
    return breakable("Cone", mesh, [0.5, 0.7, 0.5], 2, halves)


def fence_prop(palette):
    """A fence section along the road; it has no break clip: it is knocked over and goes after its
    delay, at once when knocked flying."""
    wood = palette["trunk"]
    mesh = Mesh()
    for x in (-1.3, 0, 1.3):
        mesh.box([0.15, 1.1, 0.15], wood, (x, 0.55, 0))
    for y in (0.4, 0.85):
        mesh.box([2.9, 0.18, 0.08], [min(1, c + 0.15) for c in wood[:3]] + [1], (0, y, 0.08))
    return breakable("Fence", mesh, [2.9, 1.1, 0.3], 40, [], animated=False)


def tree_prop(palette):
    """A tree, cactus or ice spire: it has no break clip: it topples and goes after its delay."""
    kind = palette["prop_kind"]
    mesh = Mesh()
    mesh.box([0.5, 2, 0.5], palette["trunk"], (0, 1, 0))
    if kind == "Cactus":
        mesh.box([0.7, 2.5, 0.7], palette["prop"], (0, 3, 0))
        mesh.box([1.6, 0.5, 0.5], palette["prop"], (0, 2.8, 0))
    elif kind == "IceSpire":
        mesh.box([1.2, 4, 1.2], palette["prop"], (0, 3, 0))
    else:
        mesh.box([2.2, 2.2, 2.2], palette["prop"], (0, 3, 0))
    return breakable(kind, mesh, [0.6, 4, 0.6], 120, [], animated=False)


def sign_parts(palette):
    """A sign on its foot: the sign breaks, the foot goes with it, each in its own puff."""
    mesh = Mesh()
    mesh.box([0.12, 1.6, 0.12], [0.6, 0.6, 0.62, 1], (0, 0.8, 0))
    mesh.box([0.08, 0.9, 1.3], [0.95, 0.8, 0.1, 1], (0, 1.9, 0))
    mesh.box([0.1, 0.3, 0.9], [0.15, 0.15, 0.15, 1], (0, 1.9, 0))
    sign = breakable("Sign", mesh, [0.3, 2.35, 1.3], 15, [], kind=DESTROYABLE_FROM_BLENDER, height=0.2)
    foot_mesh = Mesh()
    foot_mesh.box([0.6, 0.2, 0.6], [0.5, 0.5, 0.5, 1], (0, 0.1, 0))
    foot = obj("Foot", layer="Ignore Raycast", components=[
        {"type": "Rigidbody", "mass": 30}, box([0.6, 0.2, 0.6], False, (0, 0.1, 0))] + look(foot_mesh))
    return obj("SignParts", children=[sign, foot])


PROP_KINDS = {"Crate": crate_prop, "Cone": cone_prop, "Fence": fence_prop, "Tree": tree_prop, "Sign": sign_parts}


def prop(palette, kind, name, position):
    return obj(name, position, layer="Default", children=[PROP_KINDS[kind](palette)])


def effect_templates():
    """The puff shown where a prop goes: a burst of sparks and dust thrown up, falling back; its
    clean-up child takes it away 1.6 s later."""
    return obj("PropExplosion", children=[
        obj("Sparks", rotation=[-90, 0, 0], components=[
            {"type": "ParticleSystem", "looping": False, "duration": 0.5, "emissionRate": 0, "startSpeed": 4,
             "startSize": 0.35, "startColor": [1.0, 0.75, 0.3, 1], "startLifetime": 0.8, "spreadAngle": 60,
             "gravityModifier": 0.6, "maxParticles": 40, "bursts": [{"time": 0, "count": 30}]}]),
        obj("Cleanup", components=[{"type": "TreeDestroy"}]),
    ])


def power_up_holder(name, kind, position):
    """A holder with the pickup in it: the trigger box, its look and its bobbing."""
    power_up_type, colour, size = POWER_UP_KINDS[kind]
    model = Mesh()
    model.box(size, colour)
    model.box([s * 0.5 for s in size], [min(1, c + 0.3) for c in colour[:3]] + [1], (0, size[1] * 0.6, 0))
    return obj(name, position, children=[
        obj("Pickup", (0, 1, 0), components=[
            {"type": "PowerUpCollider", "PowerUp": power_up_type},
            box([1.6, 1.8, 1.6], True, (0, 0.3, 0)),
            {"type": "PowerUpBob", "Height": 0.2, "Period": 1.5, "SpinSpeed": 90},
        ] + look(model)),
    ])


WATER = [0.15, 0.35, 0.7, 1]


def water_surface(name, size, position):
    """A water surface of size (x, z) with its trigger volume, a metre deep, around the surface: the
    Water on it ends a run that falls in and splashes whatever enters."""
    surface_mesh = Mesh()
    surface_mesh.box([size[0], 0.1, size[1]], WATER)
    return obj(name, position, layer="Default", components=look(surface_mesh) + [
        box([size[0], 1.0, size[1]], True),
        {"type": "Water", "Splash": "@WaterSplash"}])


def water_splash():
    """The splash effect that Water makes where something falls in: a burst of spray thrown up and
    a wider ring of foam, both falling back; it removes itself after 5.1 s."""
    def burst(name, count, speed, size, spread, colour, lifetime):
        return obj(name, rotation=[-90, 0, 0], components=[{
            "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1,
            "emissionRate": 0, "bursts": [{"time": 0, "count": count}], "startSpeed": speed,
            "startSize": size, "startLifetime": lifetime, "spreadAngle": spread, "gravityModifier": 1,
            "maxParticles": count, "startColor": colour}])
    return obj("WaterSplash", components=[{"type": "WaterSplash"}], children=[
        burst("Spray", 60, 8, 0.8, 30, [0.8, 0.9, 1.0, 0.9], 1.5),
        burst("Foam", 40, 4, 0.8, 85, [0.97, 0.98, 1.0, 0.8], 1.0),
    ])


def ramp_profile(start, top_x, height):
    """Height of a ramp that rises from `start` to `height` at `top_x`, smoothly at its foot."""
    def y(x):
        if x <= start:
            return 0.0
        t = min(1.0, (x - start) / (top_x - start))
        return height * t * t * (1.5 - 0.5 * t)
    return y


def make_piece(world, kind):
    if kind == "Straight":
        piece = Piece(world, kind, 40)
        piece.road("Road", line(0, 40))
        piece.powerups = [("Battery", (26, 0, -2))]
        piece.spawns += [(30, 0.5, 2)]
        piece.obstacles = [("Cone", 16, 0.8), ("Crate", 22, -3.2)]
        return piece
    if kind in ("ShiftLeft", "ShiftRight"):
        shift = 6.0 if kind == "ShiftLeft" else -6.0
        offset = lambda x: shift * (0.5 - 0.5 * math.cos(math.pi * min(1, max(0, (x - 8) / 28))))
        piece = Piece(world, kind, 44, end=(0.0, shift))
        piece.road_offset = offset
        piece.road("Road", line(0, 44, z=offset))
        piece.powerups = [("Boost", (22, 0, offset(22)))]
        piece.obstacles = [("Cone", 40, 0.0)]  # past the bend: a knock there turns a boosted car over
        return piece
    if kind == "Bumpy":
        bumps = lambda x: 0.0 if x < 8 or x > 40 else 0.35 * math.sin(math.pi * (x - 8) / 4) ** 2
        piece = Piece(world, kind, 48)
        piece.road("Road", line(0, 48, y=bumps, step=0.5))
        piece.powerups = [("Experience", (44, 0, 0))]
        return piece
    if kind == "Narrow":
        piece = Piece(world, kind, 44, width=NARROW_WIDTH)
        piece.road("Road", line(0, 44))
        piece.powerups = [("PartFix", (30, 0, 0))]
        return piece
    if kind in ("JumpGap", "WaterJump"):
        water = kind == "WaterJump"
        rise = ramp_profile(8, 22, 3.0)
        gap = 14.0 if water else 10.0
        land_start = 22 + gap
        fall = lambda x: 3.0 * max(0.0, 1 - (x - land_start) / 14) ** 2
        piece = Piece(world, kind, land_start + 22)
        piece.road_height = lambda x: rise(x) if x <= 22 else (fall(x) if x >= land_start else 0.0)
        piece.road("RampUp", line(0, 22, y=rise, step=1.0))
        piece.road("Landing", line(land_start, land_start + 22, y=fall, step=1.0))
        pit = Mesh()
        if water:
            piece.feature(water_surface("Water", [gap + 2, 40], (22 + gap / 2, -1.2, 0)))
        else:
            pit.box([gap + 2, 0.2, ROAD_WIDTH + 4], WORLDS[world]["edge"], (22 + gap / 2, -4, 0))
            piece.feature(geometry("PitFloor", pit))
        piece.powerups = [("Boost", (4, 0, 2)), ("Experience", (22 + gap / 2, 5, 0))]
        return piece
    if kind == "BoostRamp":
        rise = ramp_profile(10, 26, 2.0)
        piece = Piece(world, kind, 48, end=(0.0, 0.0))
        down = lambda x: 2.0 * max(0.0, 1 - (x - 26) / 12)
        profile = lambda x: rise(x) if x <= 26 else down(x)
        piece.road_height = profile
        piece.road("Road", line(0, 48, y=profile, step=1.0))
        piece.feature(sensor("BoostZone", [12, 2, ROAD_WIDTH], (18, 2, 0),
                             [{"type": "RampCollider"}, {"type": "RampParticleTrigger"}],
                             [burst("Sparkles", 40, 6, 0.35, 40, [1, 0.9, 0.4, 1], 0.8)]))
        lights = Mesh()
        for x in range(12, 26, 2):
            for side in (-1, 1):
                lights.box([0.8, 0.15, 0.3], [1, 1, 1, 1], (x, rise(x) + 0.1, side * (ROAD_WIDTH / 2 - 0.2)))
        piece.feature(chasing_lights("RampLights", lights))
        piece.powerups = [("Boost", (6, 0, -2))]
        return piece
    if kind == "UnderRamp":
        piece = Piece(world, kind, 48)
        piece.road("Road", line(0, 48))
        # A ramp that crosses above the road, high enough to drive under.
        span = Mesh()
        span.box([6, 0.6, ROAD_WIDTH + 12], WORLDS[world]["edge"], (24, 5, 0))
        span.box([6, 5, 1], WORLDS[world]["trunk"], (24, 2.5, ROAD_WIDTH / 2 + 5))
        span.box([6, 5, 1], WORLDS[world]["trunk"], (24, 2.5, -ROAD_WIDTH / 2 - 5))
        piece.feature(geometry("RampOver", span))
        piece.feature(sensor("UnderZone", [6, 4, ROAD_WIDTH], (24, 2, 0),
                             [{"type": "RampUnderCollider", "Threshold": 3}]))
        piece.powerups = [("Battery", (36, 0, 0))]
        return piece
    if kind == "SeeSaw":
        piece = Piece(world, kind, 48)
        piece.road("RoadIn", line(0, 14))
        piece.road("RoadOut", line(34, 48))
        plank = Mesh()
        # Laid along the object's z, turned to run along +x: the see-saw tilts it about its own x,
        # about its entry end, so only its far end rises (a jump onto RoadOut) and its entry stays
        # flush with the road (a plank standing proud of it is a kerb at speed).
        plank.box([ROAD_WIDTH - 1, 0.4, 20], WORLDS[world]["trunk"], (0, 0, 10))
        bridge = geometry("Bridge", plank, (14, -0.2, 0))
        bridge["rotation"] = [0, 90, 0]
        bridge["components"].append({"type": "RampBridgeRotator", "Speed": 2, "RotationRange": 6})
        piece.feature(bridge)
        pivot = Mesh()
        pivot.box([1, 1.5, ROAD_WIDTH], WORLDS[world]["edge"], (14, -0.95, 0))
        piece.feature(geometry("Pivot", pivot))
        piece.powerups = [("PartFix", (40, 0, 0))]
        return piece
    if kind == "Tunnel":
        piece = Piece(world, kind, 48)
        piece.road("Road", line(0, 48))
        shell = Mesh()
        shell.box([24, 5.5, 0.5], WORLDS[world]["edge"], (24, 2.75, ROAD_WIDTH / 2 + 1))
        shell.box([24, 5.5, 0.5], WORLDS[world]["edge"], (24, 2.75, -ROAD_WIDTH / 2 - 1))
        piece.feature(geometry("TunnelShell", shell, layer="Default"))
        roof = Mesh()
        roof.box([24, 0.5, ROAD_WIDTH + 2], WORLDS[world]["edge"], (0, 3, 0))
        piece.feature(sensor("TunnelInside", [24, 5, ROAD_WIDTH], (24, 2.5, 0),
                             [{"type": "Tunnel"}, {"type": "Animation", "clip": "Tunnel Opacity In",
                                                   "clips": ["Tunnel Opacity Out"],
                                                   "playAutomatically": False}],
                             [geometry("Cover", roof, layer="Default")]))
        piece.powerups = [("Battery", (24, 0, 0))]
        piece.obstacles = [("Cone", 14, -1.0)]
        return piece
    if kind == "RollRamp":
        return make_roll_ramp(world)
    if kind == "BankedTurn":
        return make_banked_turn(world)
    if kind == "BigAir":
        return make_big_air(world)
    if kind == "Loop":
        return make_loop(world)
    raise ValueError("unknown piece kind " + kind)


def smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def make_roll_ramp(world):
    """The big jump: a boost strip on the flat run-up and on up a kicker 5 m tall whose lip leaves
    at 27 degrees, a 10 m gap, and a landing that falls from 4.5 m over 48 m into a dip just below
    the road's height, before it climbs back to it. The strip brings a car to 70 to 80 km/h at the
    lip, and it flies for two seconds or more: the air time for a roll, a flip or a turn in the
    air, and the track's longest jump. A car flying fast comes down further along, where the
    landing is steeper."""
    run_up, lip_height, kicker = 24.0, 5.0, 20.0
    lip_x = run_up + kicker
    land_x, land_height, dip_x, dip_depth, back_x = lip_x + 10, 4.5, lip_x + 58, -0.8, lip_x + 80
    # The dip stays above the land beside the road (the land is one box under the whole piece).

    def kick(x):
        return lip_height * ((x - run_up) / kicker) ** 2 if x > run_up else 0.0

    def landing(x):
        if x <= dip_x:
            return land_height + (dip_depth - land_height) * smooth((x - land_x) / (dip_x - land_x))
        return dip_depth * (1 - smooth((x - dip_x) / (back_x - dip_x)))

    piece = Piece(world, "RollRamp", back_x + 8)
    boosted_kicker_and_landing(piece, kick, landing, lip_x, land_x, zone=(10, 4), sparkles=(kicker / 2, 2, 0))
    # The floor of the gap, so that a short jump falls onto something rather than out of the world.
    pit = Mesh()
    pit.box([land_x - lip_x + 2, 0.2, ROAD_WIDTH + 4], WORLDS[world]["edge"], ((lip_x + land_x) / 2, -1.3, 0))
    piece.feature(geometry("PitFloor", pit))
    piece.powerups = [("Boost", (2, 0, 0)), ("Battery", (back_x + 2, 0, 0))]
    piece.props_at = [8.0, back_x + 1]
    piece.waypoint_x = land_x + 20  # on the landing: a long piece, and the gate comes no later than others
    return piece


def boosted_kicker_and_landing(piece, kick, landing, lip_x, land_x, zone, sparkles):
    """The roads of a jump (the kicker up to its lip at `lip_x`, the landing from `land_x` to the
    piece's end), the boost strip on the run-up (a sensor `zone` = (height, centre height) high,
    with sparkles at `sparkles`) and the chasing lights along the kicker's edges."""
    piece.road_height = lambda x: kick(x) if x <= lip_x else (landing(x) if x >= land_x else 0.0)
    piece.road("RampUp", line(0, lip_x, y=kick, step=1.0))
    piece.road("Landing", line(land_x, piece.length, y=landing, step=1.0))
    zone_start, zone_end = 9.0, lip_x - 1  # clear of the spawn point at 6 m
    zone_height, zone_y = zone
    piece.feature(sensor("BoostZone", [zone_end - zone_start, zone_height, ROAD_WIDTH],
                         ((zone_start + zone_end) / 2, zone_y, 0),
                         [{"type": "RampCollider"}, {"type": "RampParticleTrigger"}],
                         [burst("Sparkles", 40, 6, 0.35, 40, [1, 0.9, 0.4, 1], 0.8, position=sparkles)]))
    lights = Mesh()
    for x in range(int(zone_start) + 1, int(lip_x), 2):
        for side in (-1, 1):
            lights.box([0.8, 0.15, 0.3], [1, 1, 1, 1], (x, kick(x) + 0.1, side * (ROAD_WIDTH / 2 - 0.2)))
    piece.feature(chasing_lights("RampLights", lights))


def eased_slope(ease_in, hold, ease_out, degrees):
    """Heights along a road that bends from level to `degrees` down over `ease_in` metres, holds it
    for `hold` and bends back to level over `ease_out`: a function of the distance from its start."""
    steep = math.tan(math.radians(degrees))

    def slope(u):
        if u < ease_in:
            return steep * smooth(u / ease_in)
        if u < ease_in + hold:
            return steep
        return steep * (1 - smooth((u - ease_in - hold) / ease_out))

    step, heights, y = 0.1, [0.0], 0.0
    for i in range(int(math.ceil((ease_in + hold + ease_out) / step))):
        y -= slope((i + 0.5) * step) * step
        heights.append(y)
    return lambda u: heights[min(len(heights) - 1, max(0, int(round(u / step))))], y


def make_big_air(world):
    """The long flight: a boost strip on the run-up and on up a kicker that bends up to 33 degrees
    at a 15 m radius, 3.2 m tall; a 12 m gap over a floor, a table 3 m below the lip for a flight
    that falls short, then a landing that bends down to 25 degrees where the flight meets it and out
    into a valley some 11.5 m below the road, before the road climbs gently back to its height. The
    boost brings the cars to 63 to 79 km/h at the lip and the flight lasts 2.3 to 3 s: the air time
    for a whole turn in the air. The landing slope is some 15 degrees flatter than the fall, a
    landing a car survives. The valley's land is lowered with it, so that the road never runs below
    the land beside it."""
    run_up, radius, angle = 30.0, 15.0, 33.0
    steep = math.tan(math.radians(angle))
    bend = steep * radius
    lip_x = run_up + bend
    lip_height = steep * bend / 2
    land_x, table, table_length = lip_x + 12, lip_height - 3, 6.0
    fall, depth = eased_slope(8, 14, 14, 25)
    slope_x = land_x + table_length
    floor_x = slope_x + 36
    floor_y = table + depth
    back_x = floor_x + 60

    def kick(x):
        u = x - run_up
        if u <= 0:
            return 0.0
        if u <= bend:
            return steep * u * u / (2 * bend)
        return steep * bend / 2 + steep * (u - bend)  # the lip's slope on past it

    def landing(x):
        if x <= slope_x:
            return table
        if x <= floor_x:
            return table + fall(x - slope_x)
        return floor_y * (1 - smooth((x - floor_x) / (back_x - floor_x)))

    piece = Piece(world, "BigAir", back_x + 8)
    boosted_kicker_and_landing(piece, kick, landing, lip_x, land_x, zone=(12, 5), sparkles=(lip_x - run_up, 3, 0))
    # The floor of the gap under the flight, as deep as the valley: a car that leaves the road
    # there lands on something rather than falling out of the world.
    pit = Mesh()
    pit.box([land_x - lip_x + 2, 0.2, ROAD_WIDTH + 4], WORLDS[world]["edge"], ((lip_x + land_x) / 2, LAND_HEIGHT, 0))
    piece.feature(geometry("PitFloor", pit))
    # The land: level at its usual height where the road is above it, lowered 4 m into a valley
    # where the road dips below it.
    low_start = next(x for x in range(int(slope_x), int(floor_x) + 1) if landing(x) < LAND_HEIGHT + 0.6)
    low_end = next(x for x in range(int(back_x), int(floor_x), -1) if landing(x) < LAND_HEIGHT + 0.6)
    valley_land = floor_y - 0.6
    piece.ground = lambda: big_air_ground(piece, low_start, low_end, valley_land)
    piece.powerups = [("Boost", (2, 0, 0)), ("Battery", (back_x + 2, 0, 0))]
    piece.props_at = [8.0, back_x + 1]
    piece.waypoint_x = slope_x + 10  # on the landing: a long piece, and the gate comes no later than others
    return piece


def big_air_ground(piece, low_start, low_end, valley_land):
    """The land of the big air: level before and after the valley, and its floor between them."""
    mesh, colour = Mesh(), piece.palette["ground"]
    for x0, x1, top in ((0, low_start, LAND_HEIGHT), (low_start, low_end, valley_land), (low_end, piece.length, LAND_HEIGHT)):
        mesh.box([x1 - x0, 0.2, 140], colour, ((x0 + x1) / 2, top - 0.1, 0))
    # The valley's walls, from the floor up to the land on either side.
    for x in (low_start, low_end):
        mesh.box([0.4, LAND_HEIGHT - valley_land, 140], colour, (x, (LAND_HEIGHT + valley_land) / 2, 0))
    return geometry("Ground", mesh)


def make_banked_turn(world):
    """A long sweeping bend, 14 m to the left over 48 m, banked up to 12 degrees into each half of
    it: taken at speed with a swing of the wheel, the place to drift."""
    shift, start, span, bank = 14.0, 8.0, 48.0, 12.0
    offset = lambda x: shift * (0.5 - 0.5 * math.cos(math.pi * min(1, max(0, (x - start) / span))))
    # The curvature of the bend is a cosine over it: the road leans into each half (the outer
    # edge up), level where the bend turns from left to right.
    def tilt(x):
        if not start <= x <= start + span:
            return 0.0
        ease = min(1.0, (x - start) / 6, (start + span - x) / 6)  # twisted in over 6 m, not at once
        return -bank * math.cos(math.pi * (x - start) / span) * ease
    length = start + span + 8
    piece = Piece(world, "BankedTurn", length, end=(0.0, shift))
    piece.road_offset = offset
    piece.road("Road", line(0, length, z=offset, bank=tilt, step=1.0))
    piece.powerups = [("Experience", (length - 6, 0, shift))]
    return piece


def make_loop(world):
    """A loop 14 m tall whose radius widens towards the bottom: 7 + 2.5 cos(angle) m along the road's
    heading angle, so 9.5 m at the entry and exit and 4.5 m over the top. A constant 7 m loop pressed a
    boosted car with 6 to 7 g at once at its entry, and its overhanging bumpers touched the road; the
    wider bottom eases that, and the tight top keeps the grip there. The wider bottom carries the
    exit 7.9 m (the widening times pi) ahead of the entry. The loop is a strip around a helix on a
    cylinder about the z axis, so that its exit runs a road width and a quarter beside its entry: its
    sideways shift grows evenly with the distance driven. A car holds its heading on a cylinder, so
    the road bends it onto the helix's heading before the loop and back to +x after it."""
    mean_radius, widening, loop_x, shift = 7.0, 2.5, 32.0, ROAD_WIDTH * 1.25  # a long run-up: the boost needs it
    around = 2 * math.pi * mean_radius  # the road's length around the loop
    slope = shift / around  # sideways metres per metre around the loop
    bend = 12.0  # length of each bend
    exit_x = loop_x + widening * math.pi

    def approach(x):
        return slope * max(0.0, x - (loop_x - bend)) ** 2 / (2 * bend)

    entry_z = approach(loop_x)
    exit_z = entry_z + shift

    def leave(x):
        t = min(x, exit_x + bend) - exit_x
        return exit_z + slope * (t - t * t / (2 * bend))

    length = loop_x + 24
    loop = []
    steps = 64
    lean = math.sin(math.atan(slope))
    for i in range(steps + 1):
        angle = 2 * math.pi * i / steps  # the road's heading in the loop's plane
        # The integrals of the radius times the heading's cosine and sine, and of the radius.
        x = mean_radius * math.sin(angle) + widening * (angle / 2 + math.sin(2 * angle) / 4)
        y = mean_radius * (1 - math.cos(angle)) + widening * math.sin(angle) ** 2 / 2
        driven = mean_radius * angle + widening * math.sin(angle)
        point = (loop_x + x, y, entry_z + slope * driven)
        # Across the road: square to the helix within the cylinder, so that it meets the bends'
        # square ends without a step.
        across = (-lean * math.cos(angle), -lean * math.sin(angle), math.cos(math.atan(slope)))
        loop.append((point, (-math.sin(angle), math.cos(angle), 0.0), across))
    end_z = leave(length)
    piece = Piece(world, "Loop", length, end=(0.0, end_z))
    piece.road_offset = lambda x: approach(x) if x < loop_x else leave(x)
    piece.waypoint_x = length - 8
    piece.props_at = [10.0, length - 4]
    palette = WORLDS[world]
    piece.road("RoadIn", line(0, loop_x, z=approach, step=1.0))
    piece.feature(geometry("LoopRoad", strip(loop, ROAD_WIDTH, palette["road"], palette["edge"])))
    piece.road("RoadOut", line(exit_x, length, z=leave, step=1.0))
    # The sensors pair into a loop-the-loop when they fire within a second of each other: the first
    # sits on the way down, five sixths of the way round (about 10 m before the exit), the second
    # just past the exit.
    down, _, _ = loop[steps * 5 // 6]
    piece.feature(sensor("LoopStart", [2, 3, ROAD_WIDTH], down,
                         [{"type": "LoopTheLoopTrigger", "TriggerType": 1}]))
    piece.feature(sensor("LoopEnd", [1, 3, ROAD_WIDTH], (exit_x + 1, 1.5, leave(exit_x + 1)),
                         [{"type": "LoopTheLoopTrigger", "TriggerType": 2}]))
    piece.feature(obj("LoopModel", (loop_x + 3, 14, entry_z + shift / 2),
                      components=[{"type": "LoopTheLoopModel"}, {"type": "LoopTheLoopParticleShooter"}],
                      children=[burst("Confetti%d" % i, 60, 7, 0.4, 60, c, 1.6, rotation=(-90, 0, 0))
                                for i, c in enumerate(CHASE_COLOURS)]))
    # A boost strip on the run-up brings a car that arrives at its top speed up to the 64 to 74
    # km/h that carry it over the top; it ends 9.5 m before the loop, so a car already boosted
    # beyond that is not pushed past it.
    strip_start, strip_end = 8.5, 22.5  # clear of a car waiting on the spawn point at 6 m
    piece.feature(sensor("BoostZone", [strip_end - strip_start, 2, ROAD_WIDTH],
                         ((strip_start + strip_end) / 2, 1, 0), [{"type": "RampCollider"}]))
    lights = Mesh()
    for x in range(int(strip_start) + 1, int(strip_end), 2):
        for side in (-1, 1):
            lights.box([0.8, 0.15, 0.3], [1, 1, 1, 1], (x, 0.1, side * (ROAD_WIDTH / 2 - 0.2)))
    piece.feature(chasing_lights("BoostLights", lights))
    piece.powerups = [("Boost", (3, 0, 0))]
    return piece


def world(name, pieces):
    palette = WORLDS[name]
    return obj(name, tag="World", components=[
        {"type": "EndlessRandomRoute", "RouteLength": 3, "AvailableParts": ["@" + p for p in pieces]},
        {"type": "RenderSettings", "skyColor": palette["sky"], "ambientLight": palette["ambient"], "fog": True,
         "fogColor": palette["sky"], "fogStartDistance": 80, "fogEndDistance": 260},
    ], children=[
        obj("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "color": palette["sun"], "intensity": 0.75}]),
    ])


def power_up_template(kind):
    return power_up_holder("PowerUp" + kind, kind, (0, 0, 0))


def write(folder, data):
    path = os.path.join(TEMPLATES, folder, data["name"] + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, separators=(",", ":"))
        out.write("\n")


def main():
    for name, palette in WORLDS.items():
        pieces = []
        for kind in palette["pieces"]:
            piece = make_piece(name, kind).build()
            write("pieces", piece)
            pieces.append(piece["name"])
        write("worlds", world(name, pieces))
    for kind in POWER_UP_KINDS:
        write("powerups", power_up_template(kind))
    write("effects", effect_templates())
    write("effects", water_splash())


if __name__ == "__main__":
    main()
