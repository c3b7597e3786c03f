#!/usr/bin/env python3
"""Writes the vehicle templates (assets/templates/vehicles/*.json) from the layouts below.

Each vehicle is a chassis body with a core box collider, four wheel colliders on two axles (front
steering, rear driven), a nose trigger, a stabilizer box for the spawn logic, an antenna on a hinge,
and breakable parts around the core (VehiclePart: body, fixed joint, box collider and mesh). The
parts are kept 2 cm apart and clear of the wheels' suspension rays. Run it after changing a
layout: python3 tools/make_vehicle_templates.py
"""
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent


def box_mesh(size):
    """A box around the origin as flat arrays: 8 corners, 12 triangles (normals computed on load)."""
    x, y, z = (s / 2 for s in size)
    vertices = []
    for cx in (-x, x):
        for cy in (-y, y):
            for cz in (-z, z):
                vertices += [round(cx, 4), round(cy, 4), round(cz, 4)]
    # corner index = 4*ix + 2*iy + iz; each triangle (a, b, c) has cross(b - a, c - a) pointing out
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    triangles = []
    for a, b, c, d in faces:
        triangles += [a, b, c, a, c, d]
    return {"vertices": vertices, "triangles": triangles}


def drawn(size, color, material):
    """A box mesh and its renderer: what the player sees of a part, a wheel or the chassis."""
    return [{"type": "MeshFilter", "sharedMesh": box_mesh(size)},
            {"type": "MeshRenderer", "materials": [{"name": material, "kind": "Lit", "color": color}]}]


def drawn_at(offset, size, color, material):
    """As drawn, with the box moved by `offset` in the object's space."""
    components = drawn(size, color, material)
    vertices = components[0]["sharedMesh"]["vertices"]
    for index in range(len(vertices)):
        vertices[index] = round(vertices[index] + offset[index % 3], 4)
    return components


def part(name, center, size, mass, color, wheel=None, antenna=None):
    components = drawn(size, color, name) + [
        {"type": "VehiclePart", "VehiclePhysicsMaterial": PART_MATERIAL, "PartMass": mass,
         "_runtimeAnimatorController": [{"name": "Car Part Flasher", "clip": "Car Part Flasher"}]}]
    collision = {"type": "VehiclePartCollision"}
    if wheel:
        collision["AttachedWheel"] = wheel
    if antenna:
        collision["AttachedAntenna"] = antenna
    components.append(collision)
    return {"name": name, "position": center, "components": components}


def dust(v):
    """The wheel's dust: blown back and up from the tyre's foot while the car rolls (WheelParticle)."""
    return {"name": "Dust", "position": [0, -v["suspension"] / 2 - v["radius"] * 0.8, 0], "rotation": [-25, 180, 0],
            "components": [{"type": "ParticleSystem", "playOnAwake": False, "emissionRate": 18, "startSpeed": 2,
                            "startSize": 0.35, "startLifetime": 0.7, "spreadAngle": 25, "gravityModifier": -0.05,
                            "maxParticles": 60, "startColor": v["dust"]},
                           {"type": "WheelParticle"}]}


def trail(name, v):
    """The tyre ribbon laid while the wheel slides (TrailEmitter), on the road under the wheel."""
    return {"name": "Trail", "components": [{
        "type": "TrailEmitter", "Width": v["radius"] * 0.7, "DecayTime": 1.5, "parent": name,
        "offset": [0, -v["suspension"] / 2 - v["radius"] + 0.03, 0],
        "material": {"kind": "Unlit", "color": [0.12, 0.12, 0.12, 0.8]}}]}


def wheel(name, position, v, rear=False):
    extras = [dust(v), trail(name, v)] if rear else []
    return {
        "name": name,
        "position": position,
        "components": [{
            "type": "WheelCollider",
            "mass": v["wheelMass"],
            "radius": v["radius"],
            "wheelDampingRate": 0.25,
            "suspensionDistance": v["suspension"],
            "forceAppPointDistance": v["forceApp"],
            "suspensionSpring": {"spring": v["spring"], "damper": v["damper"], "targetPosition": 0.5},
            "forwardFriction": v["forwardFriction"],
            "sidewaysFriction": v["sidewaysFriction"],
        }, {"type": "Suspension", "WheelModel": name + "/" + name + "Model"},
           {"type": "WheelSkid", "vehicleRigidBody": "."}],
        # The model stays the first child: the break handling gives it a body when the wheel comes off.
        "children": [{"name": name + "Model", "position": [0, -v["suspension"] / 2, 0],
                      "components": drawn([v["radius"] * 0.7, v["radius"] * 2, v["radius"] * 2], TYRE, "Tyre")}]
        + extras,
    }


def accessories(v, cy, ch, cz, tail):
    """The boost flames, the compass arrow and the puff the vehicle appears in."""
    arrow = {"vertices": [-0.35, 0, -0.4, 0, 0, 0.6, 0.35, 0, -0.4, 0, 0.15, -0.2],
             "triangles": [0, 3, 1, 1, 3, 2, 0, 1, 2, 0, 2, 3],
             "colors": [1, 0.85, 0.1, 1] * 4}
    return [
        {"name": "BoostFlames", "position": [-0.3, cy - ch * 0.6, -tail], "rotation": [-5, 180, 0],
         "components": [{"type": "ParticleSystem", "playOnAwake": False, "emissionRate": 60, "startSpeed": 6,
                         "startSize": 0.3, "startLifetime": 0.25, "spreadAngle": 10, "maxParticles": 40,
                         "startColor": [1.0, 0.55, 0.1, 1]},
                        {"type": "SpeedParticle"}]},
        {"name": "Compass", "position": [0, cy, 0], "components": [{"type": "Compass", "CompassArrow": "Compass/Arrow"}],
         "children": [{"name": "Arrow", "position": [0, 0.9, cz + 1.6], "active": False, "components": [
             {"type": "MeshFilter", "sharedMesh": arrow},
             {"type": "MeshRenderer", "localBounds": {"center": [0, 0.07, 0.1], "extents": [0.35, 0.08, 0.5]},
              "materials": [{"kind": "Unlit", "color": [1, 1, 1, 1]}]},
             {"type": "Animation", "clip": "Compass", "playAutomatically": False}]}]},
        {"name": "SpawnPuff", "position": [0, cy, 0], "rotation": [-90, 0, 0],
         "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.4, "emissionRate": 0,
                         "startSpeed": 3, "startSize": 0.9, "startLifetime": 0.8, "spreadAngle": 80,
                         "maxParticles": 30, "bursts": [{"time": 0, "count": 24}],
                         "startColor": [0.95, 0.95, 0.95, 0.7]},
                        {"type": "CarPuffDelay", "DelayTime": 1.2}]},
    ]


def vehicle(v):
    hx, hz = v["track"] / 2, v["wheelbase"] / 2
    wy = v["wheelY"]
    core = v["core"]  # size of the chassis core box, centred at coreY
    cy = v["coreY"]
    cx, ch, cz = core[0] / 2, core[1] / 2, core[2] / 2
    g = 0.04  # gap between parts and core
    t = v["panel"]  # panel thickness
    side_x = cx + g + t / 2
    top_y = cy + ch + g + t / 2
    paint, dark, trim = v["paint"], v["dark"], v["trim"]
    p = v["proud"]  # how far the bumpers, fenders, hood and trunk reach beyond the core
    bumper = p + 0.1  # the bumpers reach furthest, so a crash meets them first
    side_h = core[1] * 0.8
    fender = cz * 0.55  # fender length
    parts = [
        part("FrontBumper", [0, cy, cz + g + bumper / 2], [core[0], core[1] * 0.8, bumper], v["bumperMass"], dark),
        part("RearBumper", [0, cy, -(cz + g + bumper / 2)], [core[0], core[1] * 0.8, bumper], v["bumperMass"],
             dark),
        part("Hood", [0, top_y, cz * 0.5 + p / 2], [core[0] * 0.96, t, cz + p], v["panelMass"], paint),
        part("Roof", [0, top_y + v["cabin"], 0], [core[0] * 0.9, t, cz * 0.8], v["roofMass"], paint,
             antenna="Antenna"),
        part("DoorLeft", [-side_x, cy + ch * 0.2, 0], [t, side_h, cz * 0.8], v["panelMass"], paint),
        part("DoorRight", [side_x, cy + ch * 0.2, 0], [t, side_h, cz * 0.8], v["panelMass"], paint),
        part("FenderFrontLeft", [-side_x, cy + ch * 0.2, cz + p - fender / 2], [t, side_h, fender], v["panelMass"],
             trim, wheel="WheelFrontLeft"),
        part("FenderFrontRight", [side_x, cy + ch * 0.2, cz + p - fender / 2], [t, side_h, fender], v["panelMass"],
             trim, wheel="WheelFrontRight"),
        part("FenderRearLeft", [-side_x, cy + ch * 0.2, -(cz + p - fender / 2)], [t, side_h, fender],
             v["panelMass"], trim, wheel="WheelRearLeft"),
        part("FenderRearRight", [side_x, cy + ch * 0.2, -(cz + p - fender / 2)], [t, side_h, fender],
             v["panelMass"], trim, wheel="WheelRearRight"),
        # The rear left wheel hangs on both its fender and the left sill: it stays until both are gone.
        part("SillLeft", [-side_x, cy - ch * 0.75, 0], [t, ch * 0.4, cz * 1.2], v["panelMass"], dark,
             wheel="WheelRearLeft"),
        part("SillRight", [side_x, cy - ch * 0.75, 0], [t, ch * 0.4, cz * 1.2], v["panelMass"], dark),
    ]
    controller = {"type": "VehicleController", **v["controller"], "Stabilizer": "Stabilizer",
                  "ExhaustParticles": ["Exhaust"],
                  "ModifyCenterOfMass": True, "CenterOfMass": v["centerOfMass"]}
    axles = {
        "type": "AntiRollBar",
        "UseAxleForces": True,
        "axles": [
            {"wheelLeft": "WheelFrontLeft", "wheelRight": "WheelFrontRight", "Steering": True,
             "antiRollForce": v["antiRoll"]},
            {"wheelLeft": "WheelRearLeft", "wheelRight": "WheelRearRight", "Motor": True,
             "antiRollForce": v["antiRoll"]},
        ],
    }
    return {
        "name": v["name"],
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": v["mass"], "drag": v["drag"], "angularDrag": v["angularDrag"]},
            {"type": "BoxCollider", "center": [0, cy, 0], "size": core},
            *drawn_at([0, cy, 0], core, v["dark"], "Chassis"),
            controller,
            axles,
            {"type": "HeightKill", "HeightLimit": 20},
            {"type": "Drifter", **v["drifter"]},
            {"type": "Booster", **v["booster"]},
            *engine_sound(),
        ],
        "children": [
            wheel("WheelFrontLeft", [-hx, wy, hz], v),
            wheel("WheelFrontRight", [hx, wy, hz], v),
            wheel("WheelRearLeft", [-hx, wy, -hz], v, rear=True),
            wheel("WheelRearRight", [hx, wy, -hz], v, rear=True),
            {"name": "Body", "components": [{"type": "VehicleBody"}], "children": parts},
            {
                "name": "Nose",
                "position": [0, cy, cz + g + bumper + 0.1],
                "components": [
                    {"type": "BoxCollider", "isTrigger": True, "size": [core[0] * 0.8, core[1] * 0.6, 0.3]},
                    {"type": "FrontCollider"},
                ],
            },
            {
                "name": "Antenna",
                "position": [0, top_y + v["cabin"] + 0.05, -cz * 0.3],
                "components": [
                    {"type": "Rigidbody", "mass": 1},
                    {"type": "BoxCollider", "enabled": False, "center": [0, 0.4, 0], "size": [0.03, 0.8, 0.03]},
                    {"type": "HingeJoint", "connectedBody": ".", "axis": [1, 0, 0], "useLimits": True,
                     "limits": {"min": -20, "max": 20}},
                ],
            },
            {
                # Blows backwards and a little up from under the rear bumper.
                "name": "Exhaust",
                "position": [cx * 0.5, cy - ch * 0.6, -(cz + g + bumper)],
                "rotation": [-15, 180, 0],
                "components": [{"type": "ParticleSystem", "emissionRate": 0, "startSpeed": 1.5,
                                "startSize": 0.25, "startLifetime": 1.2, "spreadAngle": 15,
                                "gravityModifier": -0.05, "maxParticles": 200,
                                "startColor": [0.55, 0.55, 0.55, 0.6]}],
            },
            {
                "name": "Stabilizer",
                "components": [{"type": "Renderer", "localBounds": {
                    "center": [0, v["stabilizerHeight"] / 2, 0],
                    "extents": [hx + 0.2, v["stabilizerHeight"] / 2, cz + 0.3]}}],
            },
        ] + accessories(v, cy, ch, cz, cz + g + bumper),
    }


def engine_sound():
    """The engine's own source and its sound (EngineSoundManager): the start, then the rolling
    sound with its pitch following the speed, the stop sound through the shared effect player.
    The source does not loop: the manager restarts the rolling clip itself, and a looping source
    would repeat the start sound for ever. It is 2-D, like every source of the game: the camera
    follows the car, so the engine is always right there. Quieter than the music (0.5) and the
    effects (0.9), so it hums under them."""
    return [{"type": "AudioSource", "playOnAwake": False, "loop": False, "volume": 0.35},
            {"type": "EngineSoundManager", "Starting": "EngineStart", "Rolling": "EngineLoop",
             "Stopping": "EngineStop"}]


TYRE = [0.08, 0.08, 0.08, 1]

# Body panels slide along walls and ground rather than catching on them, and do not bounce.
PART_MATERIAL = {"dynamicFriction": 0.4, "staticFriction": 0.4, "bounciness": 0}

FRICTION = {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8, "asymptoteValue": 0.75,
            "stiffness": 1.0}
SIDE_FRICTION = {"extremumSlip": 0.25, "extremumValue": 1.0, "asymptoteSlip": 0.6, "asymptoteValue": 0.8,
                 "stiffness": 1.0}

BUGGY = {
    "name": "Buggy", "mass": 1300, "drag": 0.05, "angularDrag": 2.5,
    "core": [1.3, 0.45, 2.2], "coreY": 0.6, "panel": 0.06, "cabin": 0.55, "proud": 0.45,
    "track": 1.7, "wheelbase": 2.3, "wheelY": 0.6, "radius": 0.34, "wheelMass": 18, "suspension": 0.25,
    "forceApp": 0.25, "spring": 65000, "damper": 6500, "antiRoll": 13000,
    "forwardFriction": FRICTION, "sidewaysFriction": SIDE_FRICTION,
    # Light panels: hung on fixed joints, they load the chassis's springs without counting in the
    # wheels' sprung mass, and in a loop's 6 to 7 g they would press the car onto its bump stops.
    "bumperMass": 100, "roofMass": 60, "panelMass": 30, "stabilizerHeight": 1.6,
    "centerOfMass": [0, 0.35, 0.05],
    "dust": [0.78, 0.7, 0.56, 0.55],
    "paint": [0.95, 0.55, 0.1, 1], "dark": [0.15, 0.15, 0.15, 1], "trim": [0.9, 0.9, 0.85, 1],
    "controller": {
        "_motorTorqueRPM": [[0, 82], [1500, 94], [5000, 94], [7500, 0]],
        "_differentialGearing": 16, "_handbrakeForce": 800, "_steeringAngle": 18, "_downforce": 2,
        # The boost adds no more below 50 km/h than above: the extra torque of a boost held at low
        # speed (over a loop's top) only spun the light-loaded driven wheels, and they lost their
        # sideways grip with it.
        "_boostCurve": [[0, 900], [50, 900], [125, 300], [200, 100]],
        "_batteryLife": 25,
        "WheelForwardStiffness": [[0, 1.6], [60, 1.3]],
        "WheelSidewaysStiffness": [[0, 1.6], [30, 1.3], [60, 1.1]],
        "WheelDriftForwardStiffness": [[0, 1.2], [60, 1.0]],
        "WheelDriftSidewaysStiffness": [[0, 1.0], [60, 0.7]],
        "criticalSpeed": 5, "stepsBelow": 5, "stepsAbove": 2,
    },
    # A tenth of the full drift push (the car's mass × km/h ÷ 2.1 N, 1.9 g at 40 km/h): the full push
    # outruns the drifting tyres' grip and slides the car sideways ever faster.
    "drifter": {"VehicleSpeed": 7, "DistanceThreshold": 2, "DistanceDisplay": 10, "_throttle": 0.1},
    "booster": {"_boostForce": 5000},
}

TRUCK = {
    "name": "Truck", "mass": 1800, "drag": 0.05, "angularDrag": 2.5,
    "core": [1.6, 0.7, 3.2], "coreY": 0.85, "panel": 0.08, "cabin": 0.75, "proud": 0.35,
    "track": 2.0, "wheelbase": 3.0, "wheelY": 0.8, "radius": 0.45, "wheelMass": 30, "suspension": 0.3,
    "forceApp": 0.3, "spring": 95000, "damper": 9500, "antiRoll": 19000,
    "forwardFriction": FRICTION, "sidewaysFriction": SIDE_FRICTION,
    "bumperMass": 120, "roofMass": 120, "panelMass": 60, "stabilizerHeight": 2.2,
    "centerOfMass": [0, 0.5, 0.1],
    "dust": [0.78, 0.7, 0.56, 0.55],
    "paint": [0.2, 0.45, 0.8, 1], "dark": [0.12, 0.12, 0.14, 1], "trim": [0.75, 0.75, 0.78, 1],
    "controller": {
        "_motorTorqueRPM": [[0, 130], [1500, 150], [3500, 140], [5300, 0]],
        "_differentialGearing": 16, "_handbrakeForce": 1800, "_steeringAngle": 16, "_downforce": 4,
        # Twice the buggy's boost, for its bigger wheels and half as much mass again: a boost taken
        # at top speed carries it to about 71 km/h in 5 s (the buggy: 72 km/h), enough for the loop.
        "_boostCurve": [[0, 1800], [50, 1800], [125, 600], [200, 200]],
        "_batteryLife": 30,
        "WheelForwardStiffness": [[0, 1.6], [60, 1.3]],
        "WheelSidewaysStiffness": [[0, 1.6], [30, 1.3], [60, 1.1]],
        "WheelDriftForwardStiffness": [[0, 1.2], [60, 1.0]],
        "WheelDriftSidewaysStiffness": [[0, 1.0], [60, 0.7]],
        "criticalSpeed": 5, "stepsBelow": 5, "stepsAbove": 2,
        # In the air its steering buttons turn it flat about its nose (the buggy's flip it): the
        # truck is the car for turns in the air.
        "trickBoosterType": 1,
    },
    # A tenth of the full drift push (the car's mass × km/h ÷ 2.1 N, 1.9 g at 40 km/h): the full push
    # outruns the drifting tyres' grip and slides the car sideways ever faster.
    "drifter": {"VehicleSpeed": 7, "DistanceThreshold": 2, "DistanceDisplay": 10, "_throttle": 0.1},
    # Pushes its extra mass as hard as the buggy's ramp push does.
    "booster": {"_boostForce": 7000},
}

if __name__ == "__main__":
    folder = ROOT / "assets" / "templates" / "vehicles"
    folder.mkdir(parents=True, exist_ok=True)
    for layout in (BUGGY, TRUCK):
        text = json.dumps(vehicle(layout), indent=1)
        # Lists of numbers (and of number lists) on one line each, so the file stays readable.
        flat = re.compile(r"\[\s*(-?[\d.e-]+(?:,\s*-?[\d.e-]+)*)\s*\]")
        for _ in range(2):
            text = flat.sub(lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
            text = re.sub(r"\[\s*((?:\[[^\[\]]*\],?\s*)+)\]",
                          lambda m: "[" + re.sub(r"\s+", " ", m.group(1)).strip() + "]", text)
        (folder / (layout["name"] + ".json")).write_text(text + "\n")
